// The windowed game rendered offscreen: each picture must match its reference in tests/screenshots
// within a small tolerance (offscreen rendering on this machine is deterministic).
// `make update-screenshots` re-renders the references on purpose.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <cstdlib>
#include <fstream>
#include <vector>
#include <string>

#include "TestSupport.h"
#include "engine/Png.h"

namespace {

struct Shot {
    std::string name;
    std::string args;
};

void PrintTo(const Shot& shot, std::ostream* os) { *os << shot.name << " (" << shot.args << ")"; }

// The cases of tests/screenshots/shots.txt (a name, a tab, the game's options), the list
// scripts/update-screenshots.sh renders too.
std::vector<Shot> Shots() {
    std::vector<Shot> shots;
    std::ifstream in(MUNCHLANE_SCREENSHOT_DIR "/shots.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        auto tab = line.find('\t');
        if (tab == std::string::npos) continue;
        shots.push_back({line.substr(0, tab), line.substr(tab + 1)});
    }
    return shots;
}

class Screenshot : public ::testing::TestWithParam<Shot> {};

// Runs the game offscreen, or in a virtual X display through xvfb-run.
int RunGame(const TempDir& dir, const std::string& args, std::string& out, bool x11 = false) {
    std::string display = x11 ? "xvfb-run -a " : "SDL_VIDEODRIVER=offscreen ";
    // The language follows the locale: the pictures are of the English game unless a script changes it.
    std::string cmd = "cd " MUNCHLANE_SCREENSHOT_DIR " && LC_ALL=C LANG=C LANGUAGE= SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 XDG_STATE_HOME=" +
                      dir.path().string() + " " + display + MUNCHLANE_GAME_PATH + " --save-dir " + dir.path().string() +
                      " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    char buf[512];
    while (p && fgets(buf, sizeof buf, p)) out += buf;
    int status = p ? pclose(p) : -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ExpectMatches(const Shot& shot, bool x11) {
    TempDir dir;
    auto file = dir / (shot.name + ".png");
    std::string out;
    ASSERT_EQ(RunGame(dir, shot.args + " --screenshot " + file.string(), out, x11), 0) << out;
    engine::PixelImage got, want;
    ASSERT_TRUE(engine::LoadPng(file, got)) << out;
    ASSERT_TRUE(engine::LoadPng(std::string(MUNCHLANE_SCREENSHOT_DIR) + "/" + shot.name + ".png", want)) << shot.name;
    ASSERT_EQ(got.width, want.width);
    ASSERT_EQ(got.height, want.height);
    size_t off = 0;
    double total = 0;
    for (size_t i = 0; i < got.rgba.size(); i += 4) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(got.rgba[i + c] - want.rgba[i + c]));
        total += worst;
        off += worst > 24;
    }
    const size_t pixels = got.rgba.size() / 4;
    EXPECT_LT(static_cast<double>(off) / static_cast<double>(pixels), 0.002)
        << off << " of " << pixels << " pixels differ; the new picture is " << file;
    EXPECT_LT(total / static_cast<double>(pixels), 1.0);
    if (::testing::Test::HasFailure())
        std::filesystem::copy_file(file, "/tmp/munchlane-" + shot.name + ".png",
                                   std::filesystem::copy_options::overwrite_existing);
}

TEST_P(Screenshot, MatchesItsReference) { ExpectMatches(GetParam(), false); }

// A real X window (in a virtual display) draws the same pixels as the offscreen driver.
TEST(Screenshot, AnXWindowDrawsTheSameHomeScreen) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    ExpectMatches(Shot{"home", "--fresh --level 4 --frames 30"}, true);
}

INSTANTIATE_TEST_SUITE_P(Offscreen, Screenshot, ::testing::ValuesIn(Shots()),
                         [](const auto& info) { return info.param.name; });

// The mouse path end to end: SDL button events, the window's pump, the tap router, the camera ray.
// The script wins levels 1 to 3 and checks that the game then waits on the home screen at level 4.
TEST(WindowInput, TheFirstThreeLevelsAreWonWithInjectedMouseEvents) {
    TempDir dir;
    std::string out;
    EXPECT_EQ(RunGame(dir, "--fresh --script win_levels_1_to_3.script", out), 0) << out;
    // A script whose expectation does not hold fails the run, so the win above is real.
    std::FILE* f = std::fopen((dir / "lose.script").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("wait 1\nexpect result won\n", f);
    std::fclose(f);
    out.clear();
    EXPECT_EQ(RunGame(dir, "--fresh --script " + (dir / "lose.script").string(), out), 1) << out;
    EXPECT_NE(out.find("line 2 (expect result won): expected \"won\", got \"playing\""), std::string::npos) << out;
}

}  // namespace
