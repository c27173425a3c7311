// Scenario scripts in the windowed game (offscreen): their input goes in as SDL events through the
// window's pump, and they must play exactly as the headless runner plays them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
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
