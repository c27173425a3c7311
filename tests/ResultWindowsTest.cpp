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
#include "Frame/LocalSave.h"
#include "SDK/Services/AdNetwork.h"
#include "UI/KeyRouter.h"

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
    // Runs the advertisement that was asked for until it has closed: its reward is on its way then.
    void WatchTheAdvertisement() {
        auto& ads = QuibGames::Bundles::Services::AdNetwork::Instance();
        ASSERT_TRUE(ads.IsShowing());
        for (int frame = 0; frame < 600 && ads.IsShowing(); ++frame) game->Step();
        ASSERT_FALSE(ads.IsShowing());
    }
    std::unique_ptr<GameHarness> game;
};

struct Count {
    int n = 0;
    void On(const Payload&) { ++n; }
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

// Between the advertisement's end and its reward the window takes no taps: the plain collect tapped
// then pays nothing, and the reward comes once, tripled.
TEST_F(ResultTest, TheSuccessWindowTakesNoTapsUntilTheAdvertisementsRewardIsPaid) {
    LevelMgr::Instance().SetLevel(5);
    auto* win = SuccessWindow::Instance();
    WindowMgr::Instance().OpenWindow("SuccessWindow");
    win->btnAD->Click();
    WatchTheAdvertisement();
    win->btnNext->Click();
    EXPECT_FALSE(KeyRouter::Back()) << "the back key presses nothing either";
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 0.0) << "nothing is paid before the advertisement's reward";
    game->engine().RunSeconds(0.5);
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 75.0);
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 150.0);
}

// A tap on the fail screen while its continue's reward is on its way does nothing; the continue
// then rescues the level it was bought for, once.
struct GapTap {
    const char* name;
    void (*tap)();
};

class ContinueGap : public ResultTest, public ::testing::WithParamInterface<GapTap> {};

TEST_P(ContinueGap, TheContinuesRewardLandsOnTheLevelItWasBoughtFor) {
    LevelMgr::Instance().SetLevel(5);
    Send::SendMsg(SendType::OnGameFail);
    ASSERT_TRUE(Open("FailWindow"));
    Count magnets, starts;
    auto heardMagnet = Send::Listen(SendType::SetMagnetMan, &magnets, &Count::On);
    auto heardStart = Send::Listen(SendType::OnGameStart, &starts, &Count::On);
    FailWindow::Instance()->btnContinue->Click();
    WatchTheAdvertisement();
    GetParam().tap();
    EXPECT_TRUE(Open("FailWindow"));
    game->engine().RunSeconds(0.5);
    EXPECT_EQ(magnets.n, 1);
    EXPECT_EQ(starts.n, 0) << "the level was not started again";
    EXPECT_EQ(LocalSave::GetInt(TaskType::ReliveTimes, 0), 1);
    EXPECT_FALSE(Open("FailWindow"));
}

INSTANTIATE_TEST_SUITE_P(Taps, ContinueGap,
                         ::testing::Values(GapTap{"Retry", [] { FailWindow::Instance()->btnRetry->Click(); }},
                                           GapTap{"Exit", [] { FailWindow::Instance()->btnFailClose->Click(); }},
                                           GapTap{"BackKey", [] { KeyRouter::Back(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

// A reward that arrives after the window that asked for it has closed is dropped, not applied to
// whatever is on the screen then.
TEST_F(ResultTest, AContinueRewardForAClosedFailScreenIsDropped) {
    LevelMgr::Instance().SetLevel(5);
    Send::SendMsg(SendType::OnGameFail);
    Count magnets;
    auto heardMagnet = Send::Listen(SendType::SetMagnetMan, &magnets, &Count::On);
    FailWindow::Instance()->btnContinue->Click();
    WatchTheAdvertisement();
    WindowMgr::Instance().CloseWindow("FailWindow");
    game->engine().RunSeconds(0.5);
    Send::SendMsg(SendType::OnGameFail);  // the next loss opens the window again: still nothing lands
    game->engine().RunSeconds(0.5);
    EXPECT_EQ(magnets.n, 0);
    EXPECT_EQ(LocalSave::GetInt(TaskType::ReliveTimes, 0), 0);
}

// An advertisement closed before its end pays nothing and gives the window its taps back.
TEST_F(ResultTest, AnAdvertisementClosedEarlyLetsTheWindowGoOn) {
    LevelMgr::Instance().SetLevel(5);
    Send::SendMsg(SendType::OnGameFail);
    FailWindow::Instance()->btnContinue->Click();
    auto& ads = QuibGames::Bundles::Services::AdNetwork::Instance();
    for (int frame = 0; frame < 600 && !ads.CanSkip(); ++frame) game->Step();
    ads.CloseEarly();
    game->engine().RunSeconds(0.5);
    ASSERT_TRUE(Open("FailWindow"));
    FailWindow::Instance()->btnRetry->Click();
    EXPECT_FALSE(Open("FailWindow"));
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

// The heart price a button shows: 0 when its tag is hidden, else the number its tag reads ("-1").
int ShownHeartCost(engine::GameObject* button) {
    engine::GameObject* tag = button ? button->Find("HeartCost") : nullptr;
    if (!tag || !tag->activeSelf()) return 0;
    auto* label = tag->Find("Label")->GetComponent<engine::Text>();
    return -std::stoi(label->text);
}

// Retry and both Give up buttons say what they cost in hearts, and Retry takes just that.
TEST_F(ResultTest, RetryAndGiveUpShowTheHeartsTheyCost) {
    struct Case {
        int level, cost;
    };
    for (Case c : {Case{2, 0}, Case{3, 0}, Case{4, 1}, Case{9, 1}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        auto& levels = LevelMgr::Instance();
        levels.SetLevel(c.level);
        levels.SetHeartNum(3);
        levels.sceneType = SceneType::Level;
        WindowMgr::Instance().OpenWindow("SettingWindow");
        EXPECT_EQ(ShownHeartCost(WindowMgr::Instance().GetWindow("SettingWindow")->gameObject().Find("Root/BG2/btnExit")),
                  c.cost);
        WindowMgr::Instance().CloseWindow("SettingWindow");
        Send::SendMsg(SendType::OnGameFail);
        ASSERT_TRUE(Open("FailWindow"));
        auto* fail = FailWindow::Instance();
        EXPECT_EQ(ShownHeartCost(&fail->btnFailClose->gameObject()), c.cost);
        const int shown = ShownHeartCost(&fail->btnRetry->gameObject());
        EXPECT_EQ(shown, c.cost);
        fail->btnRetry->Click();
        game->engine().RunSeconds(2);
        EXPECT_EQ(levels.HeartNum(), 3 - shown) << "Retry takes what it shows";
        EXPECT_FALSE(Open("FailWindow"));
    }
}

}  // namespace
