// Scenario scripts in the windowed game (offscreen): their input goes in as SDL events through the
// window's pump, and they must play exactly as the headless runner plays them.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "TestSupport.h"

namespace {

int Shell(const std::string& cmd, std::string& out) {
    FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    char buf[512];
    while (p && fgets(buf, sizeof buf, p)) out += buf;
    int status = p ? pclose(p) : -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunWindow(const TempDir& dir, const std::string& args, std::string& out) {
    return Shell("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 XDG_STATE_HOME=" +
                     dir.path().string() + " " + MUNCHLANE_GAME_PATH + " --save-dir " + dir.path().string() + " " + args,
                 out);
}

void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

// Escape opens the level's settings and closes them again, sent as SDL key events.
TEST(WindowScript, KeyEscapeGoesInAsAKeyboardKey) {
    TempDir dir;
    Write(dir / "escape.script",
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

}  // namespace
