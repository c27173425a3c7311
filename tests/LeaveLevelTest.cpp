// Leaving a level from the fail screen or the settings. From level 4 on that is the home screen; the
// first three levels have none (they start inside the level), so leaving one starts it again as at
// start-up, at no heart, and the game goes on from there.
#include <gtest/gtest.h>

#include "Battle/AnimalMgr.h"
#include "Battle/LevelMgr.h"
#include "Boot/PlaySession.h"
#include "LossLayouts.h"
#include "UI/WindowMgr.h"

namespace {


void Click(PlaySession& s, const char* window, const char* path) {
    std::string error;
    ASSERT_TRUE(s.Click(window, path, error)) << error;
    s.Settle(10);
}

void LoseLevel(PlaySession& s) {
    std::string error;
    for (int c = 0; c < 4; ++c) ASSERT_TRUE(s.TapCell(c, 2, error)) << error;
    s.Settle(30);
    ASSERT_TRUE(Open("FailWindow"));
}

int StandingAnimals() {
    int n = 0;
    for (auto* v : AnimalMgr::Instance().animalList) n += v->IsRestOrCanMove();
    return n;
}

enum class Way { FailExit, SettingsExit };
struct LeaveCase {
    Way way;
    int level;
};

std::string Name(const ::testing::TestParamInfo<LeaveCase>& i) {
    return std::string(i.param.way == Way::FailExit ? "FailExit" : "SettingsExit") + "Level" +
           std::to_string(i.param.level);
}

class LeaveLevel : public ::testing::TestWithParam<LeaveCase> {
protected:
    void SetUp() override {
        PlayOptions o;
        o.fresh = true;
        o.skipGuides = true;
        o.level = GetParam().level;
        o.layouts = WriteLossLayouts(dir, 6);
        std::string error;
        s = PlaySession::Boot(o, error);
        ASSERT_TRUE(s) << error;
        if (GetParam().level >= 4) Click(*s, "MainWindow", "Root/BG/Start/btnStart");
    }
    // Loses the level and leaves it the case's way.
    void LoseAndLeave() {
        LoseLevel(*s);
        if (GetParam().way == Way::FailExit) {
            Click(*s, "FailWindow", "Root/btnExit");
            return;
        }
        Click(*s, "FailWindow", "Root/btnRestart");  // the retry brings the level screen and its settings
        ASSERT_TRUE(Open("BattleWindow"));
        Click(*s, "BattleWindow", "Root/btnHome");
        Click(*s, "SettingWindow", "Root/BG2/btnExit");
    }
    TempDir dir;
    std::unique_ptr<PlaySession> s;
};

class LeaveFirstLevels : public LeaveLevel {};

TEST_P(LeaveFirstLevels, StartsTheLevelAgainAtNoHeart) {
    int hearts = LevelMgr::Instance().HeartNum();
    LoseAndLeave();
    if (HasFatalFailure()) return;
    EXPECT_EQ(LevelMgr::Instance().sceneType, SceneType::Level);
    EXPECT_EQ(LevelMgr::Instance().Level(), GetParam().level);
    EXPECT_EQ(LevelMgr::Instance().HeartNum(), hearts);
    for (const char* w : {"FailWindow", "SettingWindow", "MainWindow", "BattleWindow"}) EXPECT_FALSE(Open(w)) << w;
    EXPECT_EQ(StandingAnimals(), 12) << "the whole board is back";
    // A way on: the level is played, and lost, again.
    LoseLevel(*s);
}

INSTANTIATE_TEST_SUITE_P(Screens, LeaveFirstLevels,
                         ::testing::Values(LeaveCase{Way::FailExit, 1}, LeaveCase{Way::FailExit, 3},
                                           LeaveCase{Way::SettingsExit, 1}, LeaveCase{Way::SettingsExit, 3}),
                         Name);

class LeaveLaterLevels : public LeaveLevel {};

TEST_P(LeaveLaterLevels, GoesHome) {
    LoseAndLeave();
    if (HasFatalFailure()) return;
    EXPECT_EQ(LevelMgr::Instance().sceneType, SceneType::Scene);
    EXPECT_TRUE(Open("MainWindow"));
    EXPECT_FALSE(Open("BattleWindow"));
    EXPECT_FALSE(Open("FailWindow"));
    // A way on: the start button starts the level again.
    Click(*s, "MainWindow", "Root/BG/Start/btnStart");
    EXPECT_TRUE(Open("BattleWindow"));
    EXPECT_EQ(StandingAnimals(), 12);
}

INSTANTIATE_TEST_SUITE_P(Screens, LeaveLaterLevels,
                         ::testing::Values(LeaveCase{Way::FailExit, 4}, LeaveCase{Way::SettingsExit, 4}), Name);

}  // namespace
