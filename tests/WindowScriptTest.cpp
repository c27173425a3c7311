// Scenario scripts in the windowed game (offscreen): their input goes in as SDL events through the
// window's pump, and they must play exactly as the headless runner plays them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "TestSupport.h"

namespace {

int Shell(const std::string& cmd, std::string& out) {
    FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    char buf[512];
    while (p && fgets(buf, sizeof buf, p)) out += buf;
    int status = p ? pclose(p) : -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunWindow(const TempDir& dir, const std::string& args, std::string& out, const std::string& env = "") {
    return Shell(env + " SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 XDG_STATE_HOME=" +
                     dir.path().string() + " " + MUNCHLANE_GAME_PATH + " --save-dir " + dir.path().string() + " " + args,
                 out);
}

void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A PNG's width and height, from its header (big-endian, at bytes 16 and 20).
std::pair<uint32_t, uint32_t> PngSize(const std::filesystem::path& file) {
    std::string png = Read(file);
    if (png.size() < 24) return {0, 0};
    auto word = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(png[at + i]);
        return v;
    };
    return {word(16), word(20)};
}

// Escape opens the level's settings and closes them again, sent as SDL key events.
TEST(WindowScript, KeyEscapeGoesInAsAKeyboardKey) {
    TempDir dir;
    Write(dir / "escape.script",
          // The first home visit of the day opens the calendar; Escape closes it too.
          "expect openWindows [\"MainWindow\",\"SignWindow\",\"TopWindow\"]\n"
          "key Escape\n"
          "settle\n"
          "click MainWindow Root/BG/Start/btnStart\n"
          "settle\n"
          "expect openWindows [\"TopWindow\",\"BattleWindow\"]\n"
          "key Escape\n"
          "expect openWindows [\"TopWindow\",\"BattleWindow\",\"SettingWindow\"]\n"
          "key Escape\n"
          "settle\n"
          "expect openWindows [\"TopWindow\",\"BattleWindow\"]\n");
    std::string out;
    EXPECT_EQ(RunWindow(dir, "--fresh --level 4 --script " + (dir / "escape.script").string(), out), 0) << out;
}

// F12 pressed twice in the same second keeps both pictures: the second gets a name of its own.
TEST(WindowScript, TwoScreenshotKeysInOneSecondWriteTwoPictures) {
    TempDir dir;
    Write(dir / "shots.script", "wait 0.2\nkey F12\nwait 0.1\nkey F12\nwait 0.1\n");
    const auto pictures = dir / "pictures";
    std::string out;
    ASSERT_EQ(RunWindow(dir, "--fresh --script " + (dir / "shots.script").string(), out, "XDG_PICTURES_DIR=" + pictures.string()), 0)
        << out;
    std::vector<std::filesystem::path> pngs;
    for (auto& e : std::filesystem::directory_iterator(pictures)) pngs.push_back(e.path());
    ASSERT_EQ(pngs.size(), 2u) << out;
    for (auto& png : pngs) {
        EXPECT_EQ(png.extension(), ".png");
        EXPECT_GT(std::filesystem::file_size(png), 1000u) << png << " holds a picture";
    }
}

// A resize gives the window its new size: the last picture has it, and a click after it still lands
// on its button, the canvas centred in the new shape.
TEST(WindowScript, AResizeChangesTheWindowAndTapsFollowIt) {
    TempDir dir;
    Write(dir / "resize.script",
          "key Escape\n"
          "settle\n"
          "resize 480 360\n"
          "wait 0.1\n"
          "click MainWindow Root/BG/Start/btnStart\n"
          "settle\n"
          "expect openWindows [\"TopWindow\",\"BattleWindow\"]\n"
          "resize 300 700\n"
          "wait 0.1\n");
    const auto shot = dir / "last.png";
    std::string out;
    ASSERT_EQ(RunWindow(dir, "--fresh --level 4 --screenshot " + shot.string() + " --script " + (dir / "resize.script").string(), out), 0)
        << out;
    EXPECT_EQ(PngSize(shot), std::make_pair(300u, 700u)) << out;
}

// Alt+Enter turns the window to fullscreen (the offscreen display's whole size), as F11 does; Enter
// alone is the game's key and leaves the window as it is.
TEST(WindowScript, AltReturnTurnsFullscreenOverAndReturnAloneDoesNot) {
    struct Case {
        const char* keys;
        bool fullscreen;
    };
    const Case cases[] = {
        {"key Alt+Return\n", true},
        {"key Return\n", false},
        {"key F11\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        TempDir dir;
        Write(dir / "keys.script", std::string("wait 0.2\n") + c.keys + "wait 0.3\n");
        const auto shot = dir / "last.png";
        std::string out;
        ASSERT_EQ(RunWindow(dir, "--fresh --window 450x800 --screenshot " + shot.string() + " --script " +
                                     (dir / "keys.script").string(),
                            out),
                  0)
            << out;
        auto size = PngSize(shot);
        if (c.fullscreen) {
            EXPECT_NE(size, std::make_pair(450u, 800u)) << out;
        } else {
            EXPECT_EQ(size, std::make_pair(450u, 800u)) << out;
        }
    }
}

// The bot's recorded run of levels 1 to 15 (a golden scenario, so headless it must end in its recorded
// dump) replays in the window to that same state: every tap, click and wait lands on the same logic
// step through SDL events and the window's pump. Thirty steps per drawn frame keep the run short;
// each step still reads the events sent just before it.
TEST(WindowScript, ARecordedRunOfLevels1To15EndsAsItDidHeadless) {
    const std::filesystem::path golden = MUNCHLANE_GOLDEN_DIR;
    std::string first;
    std::getline(std::ifstream(golden / "levels_1_to_15.script"), first);
    ASSERT_EQ(first.rfind("# args:", 0), 0u) << first;
    TempDir dir;
    std::string out;
    ASSERT_EQ(RunWindow(dir,
                        first.substr(7) + " --steps-per-frame 30 --script " + (golden / "levels_1_to_15.script").string() +
                            " --dump " + (dir / "window.json").string(),
                        out),
              0)
        << out.substr(out.size() > 4000 ? out.size() - 4000 : 0);
    auto want = nlohmann::json::parse(Read(golden / "levels_1_to_15.json"));
    auto got = nlohmann::json::parse(Read(dir / "window.json"));
    EXPECT_EQ(want["level"], 16) << "the recording wins level 15 and collects it";
    for (auto& [key, value] : want.items())
        EXPECT_EQ(got[key], value) << "field \"" << key << "\"\n  headless " << value.dump() << "\n  window   "
                                   << got[key].dump();
    EXPECT_EQ(got.size(), want.size());
}

}  // namespace
