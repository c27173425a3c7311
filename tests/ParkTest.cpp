// The park's model: the next building's price, whether it can be bought, and each building's counter.
#include <gtest/gtest.h>

#include "Battle/LevelMgr.h"
#include "Frame/LocalSave.h"
#include "Logic/CurrencyMgr.h"
#include "Park/AnimalParkMgr.h"
#include "TestSupport.h"

namespace {

// The tests boot the game without opening the park and work on its numbers alone: they set the
// building count, level and diamonds through the shared managers, then read back prices, fence
// stages, counters and payouts. A building's counter is tried on a ParkItemInfo made on the spot
// from its row number. Stored values are read from the preferences file after a frame, and again
// through newly made models.
class ParkTest : public ::testing::Test {
protected:
    void SetUp() override { game.Boot(); }
    AnimalParkInfo& info() { return *AnimalParkMgr::Instance().info; }
    GameHarness game;
};

TEST_F(ParkTest, AFreshInstallOffersTheFirstBuildingAtItsPrice) {
    EXPECT_EQ(info().Count(), 0);
    EXPECT_EQ(info().GetPrice(), 10.0);
    EXPECT_EQ(AnimalParkMgr::Instance().GetStoreSecondIncome(), 0.0);
    LevelMgr::Instance().SetLevel(7);
    EXPECT_EQ(AnimalParkMgr::Instance().GetSuccessReward(), 70.0);
}

TEST_F(ParkTest, CanUnlockNeedsThePriceAndAtMostTenBuildings) {
    struct Case { int count; double diamonds; bool can; double price; };
    // From ten buildings on the price reads 100, which the diamonds here would easily cover, so
    // the refusal has to come from the count and not from the price.
    for (auto c : {Case{0, 9, false, 10}, Case{0, 10, true, 10}, Case{3, 3099, false, 3100}, Case{9, 18000, true, 18000},
                   Case{10, 1e9, false, 100}, Case{12, 1e9, false, 100}}) {
        info().SetCount(c.count);
        CurrencyMgr::Instance().SetDiamond(c.diamonds);
        EXPECT_EQ(AnimalParkMgr::Instance().HasCanUnlock(), c.can) << c.count << " with " << c.diamonds;
        EXPECT_EQ(info().GetPrice(), c.price) << c.count;
    }
}

TEST_F(ParkTest, FenceStagesChangeAtFiveAndTen) {
    struct Case { int count, stage; };
    for (auto c : {Case{0, 0}, Case{4, 0}, Case{5, 1}, Case{9, 1}, Case{10, 2}}) {
        info().SetCount(c.count);
        EXPECT_EQ(info().ShowFenceIndex(), c.stage) << c.count;
    }
}

TEST_F(ParkTest, TheCounterStopsWhenFullAndCollectingPaysTheReward) {
    ParkItemInfo item(3);  // Reward 10, VisitCount 8
    ASSERT_EQ(item.AllVisitCount, 8);
    // Two calls more than the 8 visits that fit, to show that the surplus is dropped.
    for (int i = 0; i < 10; ++i) item.AddCount();
    EXPECT_EQ(item.Progress(), 8);
    EXPECT_FLOAT_EQ(item.GetProgress(), 1.0f);
    EXPECT_EQ(item.GetSecIncome(), 1.0) << "10 / 8 in whole numbers";
    // Starting from 1 shows that the reward of 10 is added to the balance, giving 11, rather than
    // replacing it.
    CurrencyMgr::Instance().SetDiamond(1);
    item.ClearCount();
    EXPECT_EQ(item.Progress(), 0);
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 11.0);
}

TEST_F(ParkTest, CountsAndCountersAreStoredUnderTheirKeys) {
    info().UnlockItem();
    info().UnlockItem();
    ParkItemInfo item(3);
    item.AddCount();
    item.AddCount();
    game.Step();  // the frame's changes are committed
    EXPECT_EQ(ReadStoredPref(game.prefsFile(), "PARKITEM_COUNT"), "2");
    EXPECT_EQ(ReadStoredPref(game.prefsFile(), "ITEM_PROGRESS3"), "2");
    EXPECT_EQ(AnimalParkInfo().Count(), 2) << "a new model reads the stored count";
    EXPECT_EQ(ParkItemInfo(3).Progress(), 2);
}

TEST_F(ParkTest, AMissingRowIsLoggedAndGivesAnEmptyBuilding) {
    engine::ScopedLogCapture log;
    ParkItemInfo item(99);
    EXPECT_TRUE(log.Contains("error RefPark key:99"));
    EXPECT_EQ(item.AllVisitCount, 0);
    EXPECT_EQ(item.GetIncome(), 0.0);
    // With room for 0 visits the counter is full from the start, so adding one leaves it at 0.
    item.AddCount();
    EXPECT_EQ(item.Progress(), 0);
}

}  // namespace
