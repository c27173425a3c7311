// A game booted after another in the same process: nothing of the first one's service layer or board is
// called into by the second (the consent and tracking events are the process's, the bundle that
// listened to them is not).
#include <gtest/gtest.h>

#include "Battle/AnimalMgr.h"
#include "Battle/FoodMgr.h"
#include "Boot/PlaySession.h"
#include "UI/WindowMgr.h"

TEST(SessionLifetime, ASecondBootInTheSameProcessStartsItsLevel) {
    for (int boot = 0; boot < 2; ++boot) {
        SCOPED_TRACE(boot);
        PlayOptions o;
        o.fresh = true;
        o.skipGuides = true;
        o.level = 8;
        std::string error;
        auto s = PlaySession::Boot(o, error);
        ASSERT_TRUE(s) << error;
        ASSERT_TRUE(s->Click("MainWindow", "Root/BG/Start/btnStart", error)) << error;
        s->Settle(5);  // the consent answer arrives in these frames
        EXPECT_TRUE(WindowMgr::Instance().IsOpen("BattleWindow"));
    }
}

// A start at home after a start that played a board: the board managers hold nothing of the first
// start's level (they pointed into its freed layouts, and reading the state walked a board of
// whatever those bytes had become).
TEST(SessionLifetime, ASecondBootAtHomeHoldsNoBoardOfTheFirst) {
    std::string error;
    {
        PlayOptions o;
        o.fresh = true;
        o.skipGuides = true;
        o.level = 8;
        auto s = PlaySession::Boot(o, error);
        ASSERT_TRUE(s) << error;
        ASSERT_TRUE(s->Click("MainWindow", "Root/BG/Start/btnStart", error)) << error;
        s->Settle(5);
        ASSERT_GT(AnimalMgr::Instance().Columns(), 0);
        ASSERT_GT(FoodMgr::Instance().foodDic.size(), 0u);
    }
    PlayOptions o;
    o.fresh = true;
    o.level = 8;
    auto s = PlaySession::Boot(o, error);
    ASSERT_TRUE(s) << error;
    s->Settle(5);
    EXPECT_TRUE(WindowMgr::Instance().IsOpen("MainWindow"));
    EXPECT_EQ(AnimalMgr::Instance().curLevels, nullptr);
    EXPECT_EQ(FoodMgr::Instance().curLevels, nullptr);
    EXPECT_EQ(AnimalMgr::Instance().Columns(), 0);
}
