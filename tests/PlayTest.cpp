// Whole levels played through the screens, the way a player moves through them.
#include <gtest/gtest.h>

#include <algorithm>

#include "Battle/LevelMgr.h"
#include "Boot/PlaySession.h"
#include "Scenario/Scenario.h"
#include "LossLayouts.h"
#include "TestSupport.h"
#include "UI/WindowMgr.h"

namespace {

TEST(Play, AFreshInstallWinsTheFirstThreeLevelsWithoutSpendingAHeart) {
    auto s = BootFresh({});
    auto& level = LevelMgr::Instance();
    for (int n = 1; n <= 3; ++n) {
        auto run = Scenario(*s).AutoplayLevel(600);
        ASSERT_EQ(run.result, "won") << "level " << n;
        EXPECT_EQ(level.HeartNum(), 5) << "level " << n;
        Scenario(*s).CollectWin(nullptr);
        EXPECT_EQ(level.Level(), n + 1);
        EXPECT_EQ(level.sceneType, n < 3 ? SceneType::Level : SceneType::Scene) << "after level " << n;
    }
    EXPECT_TRUE(WindowMgr::Instance().IsOpen("MainWindow")) << "level 4 waits on the home screen";
    EXPECT_EQ(Scenario(*s).Dump()["errors"], nlohmann::json::array());
}

TEST(Play, FromLevelFourAStartCostsAHeartAndAWinRefundsItAtHome) {
    PlayOptions o;
    o.level = 4;
    o.skipGuides = true;
    auto s = BootFresh(o);
    auto& level = LevelMgr::Instance();
    std::string error;
    ASSERT_TRUE(s->Click("MainWindow", "Root/BG/Start/btnStart", error)) << error;
    s->Settle(5);
    EXPECT_EQ(level.HeartNum(), 4);
    EXPECT_NEAR(level.curRecoveryTime(), 1800.0f, 1.0f) << "the countdown to the next heart started";
    EXPECT_TRUE(WindowMgr::Instance().IsOpen("BattleWindow"));
    auto run = Scenario(*s).AutoplayLevel(600);
    ASSERT_EQ(run.result, "won");
    Scenario(*s).CollectWin(nullptr);
    EXPECT_EQ(level.HeartNum(), 5);
    EXPECT_EQ(level.Level(), 5);
    EXPECT_EQ(level.sceneType, SceneType::Scene);
    EXPECT_TRUE(WindowMgr::Instance().IsOpen("MainWindow"));
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("BattleWindow"));
}

// Level 5 opens its booster guide behind the scene change: while the screen is dark a tap cannot reach
// the guide (a script is told what covers it), and from the moment the dark fades out it can.
TEST(Play, TheGuideTakesATapAsSoonAsTheSceneChangeFadesOut) {
    PlayOptions o;
    o.level = 5;
    auto s = BootFresh(o);
    auto& windows = WindowMgr::Instance();
    std::string error;
    // The first home visit of the day opens the calendar over home; a player closes it first.
    ASSERT_TRUE(s->Click("SignWindow", "Root/BG/btnClose", error)) << error;
    s->Settle(2);
    ASSERT_TRUE(s->Click("MainWindow", "Root/BG/Start/btnStart", error)) << error;
    s->engine().RunFrames(24);
    ASSERT_TRUE(windows.IsOpen("GuideWindow"));
    ASSERT_TRUE(windows.IsOpen("ChangeMaskWindow"));
    EXPECT_FALSE(s->Click("GuideWindow", "Root/BG2/btnClaim", error));
    EXPECT_EQ(error, "GuideWindow Root/BG2/btnClaim is covered by ChangeMaskWindow");
    for (int i = 0; i < 60 && windows.IsOpen("ChangeMaskWindow"); ++i) s->engine().RunFrames(1);
    ASSERT_FALSE(windows.IsOpen("ChangeMaskWindow"));
    ASSERT_TRUE(windows.GetWindow("ChangeMaskWindow")->gameObject().activeSelf()) << "still fading out";
    ASSERT_TRUE(s->Click("GuideWindow", "Root/BG2/btnClaim", error)) << error;
    EXPECT_FALSE(windows.IsOpen("GuideWindow"));
    EXPECT_EQ(Scenario(*s).Dump()["boosters"]["Magnet"], 1) << "the claimed magnet";
}

TEST(Play, SettleWaitsForWalkersAndTheFailDelay) {
    PlayOptions o;
    o.skipGuides = true;
    o.layouts = std::filesystem::path(MUNCHLANE_GOLDEN_DIR) / "loss.layout.json";
    auto s = BootFresh(o);
    std::string error;
    for (int c = 0; c < 4; ++c) ASSERT_TRUE(s->TapCell(c, 2, error)) << error;
    EXPECT_FALSE(s->Quiet()) << "four animals are walking";
    double waited = s->Settle(30);
    EXPECT_TRUE(s->Quiet());
    EXPECT_LT(waited, 30.0) << "the board came to rest before the limit";
    EXPECT_GE(waited, 1.5) << "the fail delay is part of the wait";
    EXPECT_EQ(PlaySession::Result(), "failed");
}

}  // namespace

namespace {

TEST(Play, ALevelWithoutALayoutIsLoggedAndTheBotGivesUpAtOnce) {
    // A gap in the content: level 2 of three has no layout (past the last level is no fault, but
    // the end of the levels; see the end-of-content tests).
    TempDir dir;
    PlayOptions o;
    o.layouts = WriteLossLayouts(dir, 3, {2});
    o.level = 2;
    auto s = BootFresh(o);
    auto run = Scenario(*s).AutoplayLevel(600);
    EXPECT_EQ(run.result, "stuck");
    EXPECT_LT(run.seconds, 5.0);
    auto errors = Scenario(*s).Dump()["errors"];
    ASSERT_GE(errors.size(), 2u);
    EXPECT_NE(std::find(errors.begin(), errors.end(), "AnimalMgr: level 2 has no layout; the board stays empty"),
              errors.end())
        << errors.dump();
    EXPECT_EQ(errors.back(), "autoplay: level 2 has no board to play");
}

}  // namespace
