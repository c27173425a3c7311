// The screens that end a level: collecting the reward, failing, and running out of hearts.
#include <gtest/gtest.h>

#include "Battle/LevelMgr.h"
#include "Frame/Send.h"
#include "Logic/CurrencyMgr.h"
#include "SDK/Ads/AdManager.h"
#include "TestSupport.h"
#include "UI/Windows/FailWindow.h"
#include "UI/Windows/OutLivesWindow.h"
#include "UI/Windows/SuccessWindow.h"
#include "Frame/Screens.h"

namespace {

struct FlyCount {
    std::vector<int> icons;
    void On(const Payload& p) { icons.push_back(Arg<int>(p, 1, "t")); }
};

class ResultTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<GameHarness>();
        game->Boot();
        WindowMgr::Instance().InstallAsScreens();
        game->engine().RunSeconds(3);  // the service layer starts and loads its advertisements
    }
    void TearDown() override { Screens::Install({}); }
    bool Open(const char* w) { return WindowMgr::Instance().IsOpen(w); }
    std::unique_ptr<GameHarness> game;
};

TEST_F(ResultTest, CollectingPaysTheRewardOnceAndThriceAfterAnAdvertisement) {
    LevelMgr::Instance().SetLevel(5);
    auto* win = SuccessWindow::Instance();
    WindowMgr::Instance().OpenWindow("SuccessWindow");
    EXPECT_EQ(win->txtGoldReward->text, "+25");
    EXPECT_EQ(win->txtDiamondReward->text, "+50");
    FlyCount fly;
    auto heardShowFlyCoin = Send::Listen(SendType::ShowFlyCoin, &fly, &FlyCount::On);
    ASSERT_TRUE(MyAdManager::IsRewardADReady());
    win->btnAD->Click();
    game->engine().RunSeconds(1.5);  // the advertisement, then the 0.1 s reward delay
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 75.0);
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 150.0);
    EXPECT_EQ(fly.icons, (std::vector<int>{15, 15}));
    win->btnNext->Click();  // a second collection is ignored
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 75.0);
    game->engine().RunSeconds(2.5);
    EXPECT_FALSE(Open("SuccessWindow"));
    EXPECT_EQ(LevelMgr::Instance().Level(), 6) << "the level is finished after the icons fly";
}

TEST_F(ResultTest, RetryWithoutHeartsOpensOutOfLivesOverTheFailScreen) {
    LevelMgr::Instance().SetLevel(5);
    LevelMgr::Instance().SetHeartNum(0);
    Send::SendMsg(SendType::OnGameFail);
    ASSERT_TRUE(Open("FailWindow"));
    FailWindow::Instance()->btnRetry->Click();
    EXPECT_TRUE(Open("OutLivesWindow"));
    EXPECT_TRUE(Open("FailWindow"));
}

TEST_F(ResultTest, RefillNeedsEnoughGold) {
    auto& gold = CurrencyMgr::Instance();
    gold.SetGold(74);
    LevelMgr::Instance().SetHeartNum(1);
    auto* w = OutLivesWindow::Instance();
    WindowMgr::Instance().OpenWindow("OutLivesWindow");
    EXPECT_TRUE(w->imgUnactive->activeSelf());
    w->btnRefill->Click();
    EXPECT_EQ(gold.Gold(), 74.0);
    WindowMgr::Instance().CloseWindow("OutLivesWindow");
    game->engine().RunSeconds(0.5);
    gold.SetGold(75);
    WindowMgr::Instance().OpenWindow("OutLivesWindow");
    EXPECT_FALSE(w->imgUnactive->activeSelf());
    w->btnRefill->Click();
    EXPECT_EQ(gold.Gold(), 0.0);
    EXPECT_EQ(LevelMgr::Instance().HeartNum(), 5) << "inside a level the hearts are granted at once";
}

TEST_F(ResultTest, GivingUpGoesHome) {
    LevelMgr::Instance().SetLevel(5);  // the first three levels have no home to go to
    Send::SendMsg(SendType::OnGameFail);
    FailWindow::Instance()->btnFailClose->Click();
    game->engine().RunSeconds(1);
    EXPECT_FALSE(Open("FailWindow"));
    EXPECT_EQ(LevelMgr::Instance().sceneType, SceneType::Scene);
}

}  // namespace
