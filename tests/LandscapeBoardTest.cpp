// A landscape window gives the level its width: the board, the waiting slots and the lanes stand side
// by side across it, each animal big enough to read and tap, and taps still land on the animal they
// aim at when the window turns between portrait and landscape in the middle of a level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "Battle/AnimalMgr.h"
#include "Battle/AnimalView.h"
#include "Battle/FoodMgr.h"
#include "Battle/FoodView.h"
#include "TestSupport.h"
#include "engine/Camera.h"

namespace {

struct Case {
    int level;
    glm::vec2 screen;
    float smallestAnimal;  // pixels each animal's box spans on screen at least, across and up
};

class Landscape : public ::testing::TestWithParam<Case> {
protected:
    void TearDown() override { engine::Camera::ScreenSize() = {750, 1334}; }
};

glm::vec2 OnScreen(const glm::vec3& p) {
    glm::vec3 s = engine::Camera::Main()->WorldToScreenPoint(p);
    return {s.x, s.y};
}

// The pixels an animal's box covers on screen, across and up (the box as the board lays it out).
glm::vec2 ShownSize(const glm::vec3& at) {
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (float dx : {-0.75f, 0.75f})
        for (float dz : {-0.85f, 0.85f}) {
            glm::vec2 p = OnScreen(at + glm::vec3(dx, 0, dz));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    return hi - lo;
}

TEST_P(Landscape, TheBoardAndTheLanesStandSideBySideWithAnimalsLargeEnoughToTap) {
    const Case c = GetParam();
    engine::Camera::ScreenSize() = c.screen;
    PlayOptions o;
    o.skipGuides = true;
    o.level = c.level;
    auto s = BootFresh(o);
    ASSERT_NE(s, nullptr);
    std::string error;
    if (c.level >= 4) {
        ASSERT_TRUE(s->Click("MainWindow", "Root/BG/Start/btnStart", error)) << error;
    }
    s->Settle(10);
    s->Step(2);
    auto& animals = AnimalMgr::Instance();
    ASSERT_GT(animals.Rows(), 0);
    float rightmostAnimal = -1e9f, smallest = 1e9f;
    int seen = 0;
    for (int col = 0; col < animals.Columns(); ++col)
        for (int row = 0; row < animals.Rows(); ++row)
            if (AnimalView* a = animals.At(col, row)) {
                glm::vec3 at = a->Trans->position();
                glm::vec2 p = OnScreen(at);
                EXPECT_GE(p.x, 0);
                EXPECT_LE(p.x, c.screen.x);
                EXPECT_GE(p.y, 0);
                EXPECT_LE(p.y, c.screen.y);
                glm::vec2 size = ShownSize(at);
                smallest = std::min({smallest, size.x, size.y});
                rightmostAnimal = std::max(rightmostAnimal, p.x);
                ++seen;
            }
    ASSERT_GT(seen, 0);
    EXPECT_GE(smallest, c.smallestAnimal) << "the smallest animal on screen, in pixels";
    // The lanes' fronts stand to the right of the whole board, in sight.
    int fronts = 0;
    for (auto& [lane, items] : FoodMgr::Instance().foodDic)
        if (!items.empty() && items.front() && items.front()->Trans) {
            glm::vec2 p = OnScreen(items.front()->Trans->position());
            EXPECT_GT(p.x, rightmostAnimal) << "lane " << lane << "'s front is beside the board";
            EXPECT_LE(p.x, c.screen.x);
            ++fronts;
        }
    EXPECT_GT(fronts, 0);
}

// The smallest board (level 1), a middling one and the largest (level 30), at a small and a common
// landscape size. The largest board at 800 x 450 now has the window's whole height, but is held by its
// width: the front row's left corner at the booster column and the lane fronts at the right edge; its
// animals span 31 pixels there.
INSTANTIATE_TEST_SUITE_P(Boards, Landscape,
                         ::testing::Values(Case{1, {800, 450}, 40}, Case{11, {800, 450}, 40}, Case{30, {800, 450}, 31},
                                           Case{1, {1280, 720}, 40}, Case{11, {1280, 720}, 40},
                                           Case{30, {1280, 720}, 40}));

int RunCommand(const std::string& cmd, std::string& out) {
    FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    char buf[512];
    while (p && fgets(buf, sizeof buf, p)) out += buf;
    int status = p ? pclose(p) : -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Taps between resizes (portrait, landscape, wide landscape, portrait again, mid-walk) play in the
// window exactly as the headless runner plays them: each tap reached the animal on its cell.
TEST(LandscapeTaps, TapsAfterTurningTheWindowHitTheAnimalsTheyAimAt) {
    TempDir dir;
    std::ofstream(dir / "turns.script") << "key Escape\n"
                                           "settle\n"
                                           "click MainWindow Root/BG/Start/btnStart\n"
                                           "settle\n"
                                           "resize 800 450\n"
                                           "wait 0.1\n"
                                           "tap 0 2\n"
                                           "wait 0.2\n"
                                           "resize 1280 720\n"
                                           "tap 1 2\n"
                                           "wait 0.3\n"
                                           "resize 450 800\n"
                                           "tap 3 2\n"
                                           "wait 0.1\n"
                                           "resize 800 450\n"
                                           "tap 2 2\n"
                                           "settle\n";
    const std::string common = " --fresh --level 4 --script " + (dir / "turns.script").string();
    std::string out;
    ASSERT_EQ(RunCommand("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 XDG_STATE_HOME=" +
                      dir.path().string() + " " + MUNCHLANE_GAME_PATH + " --save-dir " + dir.path().string() +
                      " --window 450x800" + common + " --dump " + (dir / "window.json").string(),
                  out),
              0)
        << out.substr(out.size() > 3000 ? out.size() - 3000 : 0);
    TempDir headlessDir;
    std::string sim;
    ASSERT_EQ(RunCommand(std::string(MUNCHLANE_SIM_PATH) + " --play --save-dir " + headlessDir.path().string() + common +
                      " --dump " + (headlessDir / "headless.json").string(),
                  sim),
              0)
        << sim;
    auto want = nlohmann::json::parse(Read(headlessDir / "headless.json"));
    auto got = nlohmann::json::parse(Read(dir / "window.json"));
    for (const char* key : {"board", "slots", "lanes", "result"})
        EXPECT_EQ(got[key], want[key]) << key << "\n  headless " << want[key].dump() << "\n  window   " << got[key].dump();
    EXPECT_NE(want["board"], nlohmann::json()) << "the dump has the board";
}

}  // namespace

namespace {

// The window turned between portrait and landscape on the home screen, with its calendar and its
// settings open, and in a level with its pause settings open: after each turn every control is tapped where it now stands (a
// click fails the run when its button is not under the tap), and the level is still played to its
// end as the headless runner plays it.
TEST(LandscapeTaps, TurningTheWindowOnHomeAndInAWindowKeepsEveryControlWhereItIsTapped) {
    TempDir dir;
    std::ofstream(dir / "turns.script") << "resize 800 450\n"
                                           "wait 0.1\n"
                                           "click SignWindow Root/BG/btnClose\n"
                                           "settle\n"
                                           "click MainWindow Root/BG/btnSetting\n"
                                           "wait 0.5\n"
                                           "resize 450 800\n"
                                           "wait 0.1\n"
                                           "resize 1280 720\n"
                                           "wait 0.1\n"
                                           "click SettingWindow Root/BG2/btnClose\n"
                                           "settle\n"
                                           "click MainWindow Root/BG/btnSign\n"
                                           "wait 0.5\n"
                                           "resize 450 800\n"
                                           "wait 0.1\n"
                                           "click SignWindow Root/BG/btnClose\n"
                                           "settle\n"
                                           "resize 800 450\n"
                                           "wait 0.1\n"
                                           "click MainWindow Root/BG/Start/btnStart\n"
                                           "settle\n"
                                           "tap 0 2\n"
                                           "wait 0.2\n"
                                           "resize 450 800\n"
                                           "wait 0.1\n"
                                           "click BattleWindow Root/btnHome\n"
                                           "wait 0.5\n"
                                           "resize 800 450\n"
                                           "wait 0.1\n"
                                           "click SettingWindow Root/BG2/btnClose\n"
                                           "settle\n"
                                           "tap 1 2\n"
                                           "settle\n";
    const std::string common = " --fresh --level 4 --script " + (dir / "turns.script").string();
    std::string out;
    ASSERT_EQ(RunCommand("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 XDG_STATE_HOME=" +
                             dir.path().string() + " " + MUNCHLANE_GAME_PATH + " --save-dir " + dir.path().string() +
                             " --window 450x800" + common + " --dump " + (dir / "window.json").string(),
                         out),
              0)
        << out.substr(out.size() > 3000 ? out.size() - 3000 : 0);
    TempDir headlessDir;
    std::string sim;
    ASSERT_EQ(RunCommand(std::string(MUNCHLANE_SIM_PATH) + " --play --save-dir " + headlessDir.path().string() + common +
                             " --dump " + (headlessDir / "headless.json").string(),
                         sim),
              0)
        << sim;
    auto want = nlohmann::json::parse(Read(headlessDir / "headless.json"));
    auto got = nlohmann::json::parse(Read(dir / "window.json"));
    for (const char* key : {"board", "slots", "lanes", "result", "gold"})
        EXPECT_EQ(got[key], want[key]) << key << "\n  headless " << want[key].dump() << "\n  window   " << got[key].dump();
    EXPECT_NE(want["board"], nlohmann::json()) << "the dump has the board";
}

}  // namespace
