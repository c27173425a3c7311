// A won level as the player sees it: the currency counters count up as the reward's icons land.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle/LevelMgr.h"
#include "Battle/ToolMgr.h"
#include "Frame/Screens.h"
#include "Logic/CurrencyMgr.h"
#include "TestSupport.h"
#include "UI/Windows/SuccessWindow.h"
#include "UI/Windows/TopWindow.h"

namespace {

class Celebration : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<GameHarness>();
        game->Boot();
        WindowMgr::Instance().InstallAsScreens();
        game->engine().RunSeconds(3);  // the service layer starts and loads its advertisements
    }
    void TearDown() override { Screens::Install({}); }
    std::unique_ptr<GameHarness> game;
};

// What the currency bar reads for gold and diamonds, as numbers.
struct Shown {
    double gold, diamonds;
};
Shown Counters() {
    auto* top = TopWindow::Instance();
    return {std::stod(top->txtGold->text), std::stod(top->txtDiamond->text)};
}

// The reward is paid at the tap, but each counter keeps the old amount until the first icon lands,
// counts up as the others land and reads the new amount just as the last one lands.
TEST_F(Celebration, TheCountersCountUpAsTheRewardsIconsLand) {
    auto& money = CurrencyMgr::Instance();
    money.SetGold(100);
    money.SetDiamond(7);
    LevelMgr::Instance().SetLevel(5);
    WindowMgr::Instance().OpenWindow("SuccessWindow");
    auto* win = SuccessWindow::Instance();
    game->engine().RunSeconds(0.5);
    ASSERT_TRUE(TopWindow::Instance()->txtGold);
    win->btnNext->Click();
    ASSERT_EQ(money.Gold(), 125.0) << "the money itself is paid at once";
    ASSERT_EQ(money.Diamond(), 57.0);
    auto* top = TopWindow::Instance();
    const int gold = static_cast<int>(CurrencyType::Gold), diamond = static_cast<int>(CurrencyType::Diamond);
    EXPECT_EQ(top->IconsToLand(gold), 5);
    EXPECT_EQ(top->IconsToLand(diamond), 5);
    game->Step();
    EXPECT_EQ(Counters().gold, 100.0) << "no icon has landed yet";
    EXPECT_EQ(Counters().diamonds, 7.0);
    std::vector<double> seen{Counters().gold};
    bool goldLanded = false, diamondsLanded = false;
    for (int frame = 0; frame < 4 * 60 && !(goldLanded && diamondsLanded); ++frame) {
        game->Step();
        const Shown now = Counters();
        if (now.gold != seen.back()) seen.push_back(now.gold);
        if (!goldLanded) {
            goldLanded = top->IconsToLand(gold) == 0;
            if (goldLanded) EXPECT_EQ(now.gold, 125.0) << "the last icon brings the rest";
            else EXPECT_LT(now.gold, 125.0) << "an icon is still on its way, frame " << frame;
        }
        if (!diamondsLanded) {
            diamondsLanded = top->IconsToLand(diamond) == 0;
            if (diamondsLanded) EXPECT_EQ(now.diamonds, 57.0);
            else EXPECT_LT(now.diamonds, 57.0) << "frame " << frame;
        }
    }
    EXPECT_TRUE(goldLanded && diamondsLanded) << "every icon lands";
    EXPECT_GE(seen.size(), 4u) << "the gold counter counts up in steps, not at once";
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]) << "it only counts up";
}

// A plain icon flight (the calendar's, the park's) shows its amount at once, as before.
TEST_F(Celebration, AFlightWithoutAnAmountHoldsNothingBack) {
    auto* top = TopWindow::Instance();
    CurrencyMgr::Instance().SetGold(40);
    Send::SendMsg(SendType::ShowFlyCoin, glm::vec3(0.0f), 5, CurrencyType::Gold);
    EXPECT_EQ(top->IconsToLand(static_cast<int>(CurrencyType::Gold)), 0);
    EXPECT_EQ(Counters().gold, 40.0);
}

}  // namespace
