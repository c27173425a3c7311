// The home screen, the currency bar, the level screen's booster bar and the booster windows.
#include <gtest/gtest.h>

#include "Battle/AnimalMgr.h"
#include "Battle/LevelMgr.h"
#include "Battle/WorldInfo.h"
#include "Frame/LocalDate.h"
#include "Frame/LocalSave.h"
#include "Frame/ObjectPool.h"
#include "Frame/Send.h"
#include "Logic/CurrencyMgr.h"
#include "TestSupport.h"
#include "UI/Windows/BattleWindow.h"
#include "UI/Windows/IncentiveWindow.h"
#include "UI/Windows/MainWindow.h"
#include "UI/Windows/OutLivesWindow.h"
#include "UI/Windows/PropTipWindow.h"
#include "UI/Windows/PropWindow.h"
#include "UI/Windows/TopWindow.h"
#include "UI/FxCoinProxy.h"
#include "UI/KeyRouter.h"
#include "SDK/Ads/AdManager.h"
#include "SDK/Services/AdNetwork.h"
#include "engine/Clock.h"

namespace {

// Keeps what it hears as text in order of arrival, so one comparison of the whole list checks
// which messages came, how many and in what order. Listen is given its address; each test
// therefore declares it before the listening handles, which are then destroyed first.
struct Heard {
    std::vector<std::string> got;
    void Start(const Payload&) { got.push_back("OnGameStart"); }
    void Stop(const Payload&) { got.push_back("OnPropStop"); }
    // The booster's type is the message's first argument and goes into the text, so a start for
    // the wrong booster fails the comparison.
    void PropStart(const Payload& p) { got.push_back("OnPropStart " + enums::ToString(Arg<PropType>(p, 0, "t"))); }
    // Registered for both magnet messages under one text: the test cares that the magnet acted,
    // not which of the two was sent.
    void Magnet(const Payload&) { got.push_back("Magnet"); }
};

// The fixture does not boot by itself. Each test calls BootAt first, or sets up its clock and then
// calls it, because the start-up already reads the level and the time.
class Screens : public ::testing::Test {
protected:
    // Boots with the level saved beforehand, so the start-up sees it.
    void BootAt(int level) {
        LocalSave::SetInt("LEVEL", level);
        game.Boot();
    }
    // Searches the level screen's bottom panel, so that screen must have been opened first. A
    // missing type throws, which fails the test with a message instead of handing back a null
    // button.
    BtnItem& Booster(PropType type) {
        for (auto& b : BattleWindow::Instance()->bottomPanel->btnList)
            if (b->btnInfo->propType == type) return *b;
        throw std::runtime_error("no booster button");
    }
    GameHarness game;
};

// Level, whether the home screen stays open at boot, whether a guide opens.
struct BootCase { int level; bool homeStays; bool guide; };
// A parameterized test needs its own base class, so these cases hold a harness of their own and
// save the level by hand in the same order as BootAt.
class BootScreens : public ::testing::TestWithParam<BootCase> {};

TEST_P(BootScreens, TheFirstThreeLevelsSkipTheHomeScreen) {
    auto c = GetParam();
    GameHarness game;
    LocalSave::SetInt("LEVEL", c.level);
    game.Boot();
    // The question is whether the home screen stays, so the check waits half a second: one that
    // opens and is gone by then counts as closed.
    game.engine().RunSeconds(0.5);
    EXPECT_EQ(WindowMgr::Instance().IsOpen("MainWindow"), c.homeStays);
    EXPECT_TRUE(WindowMgr::Instance().IsOpen("TopWindow"));
    EXPECT_EQ(WindowMgr::Instance().IsOpen("GuideWindow"), c.guide);
    // Closed in all three cases: levels 1 and 3 play without the level screen, and level 4 still
    // waits for Start.
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("BattleWindow"));
}
// Levels 3 and 4 stand on either side of the limit; level 1 adds the case of a guide opening over
// the level.
INSTANTIATE_TEST_SUITE_P(Levels, BootScreens,
                         ::testing::Values(BootCase{1, false, true}, BootCase{3, false, false}, BootCase{4, true, false}));

TEST_F(Screens, StartingWithoutHeartsOffersHeartsInsteadOfALevel) {
    BootAt(6);
    LevelMgr::Instance().SetHeartNum(0);
    Heard h;
    // Listening begins after the boot, so a message sent during start-up cannot end up in the
    // list.
    auto heardOnGameStart = Send::Listen(SendType::OnGameStart, &h, &Heard::Start);
    MainWindow::Instance()->btnStart->Click();
    EXPECT_TRUE(Open("OutLivesWindow"));
    EXPECT_TRUE(h.got.empty());
    LevelMgr::Instance().SetHeartNum(2);
    WindowMgr::Instance().CloseWindow("OutLivesWindow");
    MainWindow::Instance()->btnStart->Click();
    // Comparing the whole list shows two things: the click without hearts sent nothing, and the
    // click with two hearts sent the start exactly once.
    EXPECT_EQ(h.got, std::vector<std::string>{"OnGameStart"});
}

TEST_F(Screens, TheHeartTimerShowsFullOrTheTimeToTheNextHeart) {
    // Hearts recover by the wall clock, so it is tied to the engine's clock here: time run by
    // RunSeconds counts for them too. It is installed before the boot so that start-up already
    // sees this time, given in microseconds.
    engine::ScopedWallClockFollowing wall(game.engine().clock(), 1'798'600'000'000'000LL);
    BootAt(6);
    auto* home = MainWindow::Instance();
    EXPECT_EQ(home->txtTime->text, "FULL");
    EXPECT_FALSE(home->btnHeart->gameObject().activeSelf()) << "no refill while the hearts are full";
    // One heart below the maximum of five, since a countdown shows only while a heart is missing.
    LevelMgr::Instance().SetHeartNum(4);
    LevelMgr::Instance().SetCurRecoveryTime(1800);
    // Recovery is counted in whole seconds; the extra 0.05 s carries the clock safely past the
    // first one. 1800 - 1 = 1799 s, which reads 29:59.
    game.engine().RunSeconds(1.05);
    EXPECT_EQ(home->txtTime->text, "29:59");
    EXPECT_TRUE(home->btnHeart->gameObject().activeSelf());
    EXPECT_EQ(home->txtHeart->text, "4");
    game.engine().RunSeconds(61);
    // The countdown follows the clock: 62 seconds in, 28:58 to go.
    EXPECT_EQ(home->txtTime->text, "28:58");
}

// A refill bought at home is delivered in the frame that pays for it; the hearts that fly to the
// counter only show it, so a quit while they fly keeps the purchase.
TEST_F(Screens, ARefillBoughtAtHomeIsDeliveredWithItsPayment) {
    BootAt(6);
    LevelMgr::Instance().SetHeartNum(0);
    // The refill costs 75, so 100 leaves 25. An amount left over tells a correct payment from gold
    // that was merely emptied.
    CurrencyMgr::Instance().SetGold(100);
    WindowMgr::Instance().OpenWindow("OutLivesWindow");
    OutLivesWindow::Instance()->btnRefill->Click();
    // Checked before any frame runs: hearts and gold must both have changed within the click
    // itself.
    EXPECT_EQ(LevelMgr::Instance().HeartNum(), 5);
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 25.0);
    game.Step();  // the frame's commit
    // Read from the file on disk, not from memory, so both values must have been written by that
    // one frame.
    EXPECT_EQ(ReadStoredPref(game.prefsFile(), "HeartNum"), "5");
    EXPECT_EQ(ReadStoredPref(game.prefsFile(), "Gold"), "25");
    int flying = 0;
    // Counts active objects alone, because icons resting in the pool are switched off and are not
    // flying.
    for (auto* p : game.engine().world().FindObjectsOfType<FxCoinProxy>()) flying += p->gameObject().activeSelf();
    EXPECT_EQ(flying, 5);
    EXPECT_TRUE(MainWindow::Instance()->startGo->activeSelf());
    game.engine().RunSeconds(3);
    EXPECT_EQ(LevelMgr::Instance().HeartNum(), 5) << "the icons' arrival adds nothing";
    // The pool must hold exactly the five icons that flew: fewer means one was lost, more means
    // one was made or returned too often.
    EXPECT_EQ(ObjectPool::Instance().poolDic["FxFly(Clone)"].size(), 5u) << "every icon went back to the pool";
}

TEST_F(Screens, TheCurrencyBarFollowsTheAmounts) {
    BootAt(6);
    auto* top = TopWindow::Instance();
    // No frame runs between setting the amounts and reading the texts, so the bar must update on
    // the change itself. From a thousand on the amount is shortened: 1234 reads 1.23K, while 56
    // stays as it is.
    CurrencyMgr::Instance().SetGold(1234);
    CurrencyMgr::Instance().SetDiamond(56);
    EXPECT_EQ(top->txtGold->text, "1.23K");
    EXPECT_EQ(top->txtDiamond->text, "56");
}

TEST_F(Screens, TheHomeViewSlidesToTheParkAndBack) {
    BootAt(6);
    auto* home = MainWindow::Instance();
    home->btnMap->Click();
    // Long enough for the slide to finish; the view that left is switched off only then.
    game.engine().RunSeconds(0.6);
    EXPECT_FALSE(home->mainTran->activeSelf());
    EXPECT_TRUE(home->parkTran->activeSelf());
    // Near zero this comparison allows practically no error, so the slide has to end exactly on
    // its place and not just close to it.
    EXPECT_FLOAT_EQ(home->parkTran->transform().localPosition().x, 0.0f);
    home->btnReturn->Click();
    game.engine().RunSeconds(0.6);
    EXPECT_TRUE(home->mainTran->activeSelf());
    EXPECT_FALSE(home->parkTran->activeSelf());
    EXPECT_FLOAT_EQ(home->mainTran->transform().localPosition().x, 0.0f);
}

// Starts each test inside level 14, where the boosters pressed below are already unlocked.
class BoosterBar : public Screens {
protected:
    void SetUp() override {
        BootAt(14);
        MainWindow::Instance()->btnStart->Click();
        game.engine().RunSeconds(2);
        // A fatal failure in SetUp keeps gtest from running the test body, which would otherwise
        // use a level screen that is not there.
        ASSERT_TRUE(Open("BattleWindow"));
    }
};

// Built on Screens and not on BoosterBar because it needs level 7: one short of Recover's level 8,
// with Magnet already open to compare against.
TEST_F(Screens, LockedBoostersShowTheirLevelAndIgnoreTaps) {
    BootAt(7);
    MainWindow::Instance()->btnStart->Click();
    game.engine().RunSeconds(2);
    auto& recover = Booster(PropType::Recover);  // opens at level 8
    EXPECT_TRUE(recover.imgUnlock->gameObject().activeSelf());
    EXPECT_EQ(recover.txtUnlockLevel->text, "Level 8");
    ASSERT_TRUE(recover.imgIcon);
    EXPECT_TRUE(recover.imgIcon->gameObject().activeInHierarchy()) << "its own picture shows under the lock";
    EXPECT_EQ(recover.imgIcon->sprite, "Recover");
    EXPECT_EQ(recover.imgIcon->color, BtnItem::kLockedIcon) << "greyed";
    EXPECT_FALSE(recover.btnClick->interactable);
    auto& magnet = Booster(PropType::Magnet);
    EXPECT_FALSE(magnet.imgUnlock->gameObject().activeSelf());
    EXPECT_TRUE(magnet.btnClick->interactable);
    // White leaves the picture's own colours unchanged, so an open booster is not greyed.
    EXPECT_EQ(magnet.imgIcon->color, glm::vec4(1.0f));
    EXPECT_EQ(BattleWindow::Instance()->txtLevel->text, "LEVEL 7");
}

TEST_F(BoosterBar, ABoosterWithoutStockOpensTheShopEvenAfterTheLevel) {
    auto& magnet = Booster(PropType::Magnet);
    magnet.btnInfo->SetPropNum(0);
    EXPECT_TRUE(magnet.imgAddTip->gameObject().activeSelf());
    EXPECT_FALSE(magnet.imgTip->gameObject().activeSelf());
    // Puts the animals straight into their final state, which finishes the level without playing
    // it.
    for (auto* a : AnimalMgr::Instance().animalList) a->ChangeAnimalState(AnimalState::Out);
    ASSERT_TRUE(AnimalMgr::Instance().IsFinish());
    magnet.btnClick->Click();
    EXPECT_TRUE(Open("PropWindow"));
    // The shop must hold the very same info object as the button, since the purchase is booked on
    // it.
    EXPECT_EQ(PropWindow::Instance()->btnInfo, magnet.btnInfo);
}

TEST_F(BoosterBar, AMagnetWithEverySlotTakenDoesNothing) {
    auto& magnet = Booster(PropType::Magnet);
    magnet.btnInfo->SetPropNum(2);
    EXPECT_EQ(magnet.txtTip->text, "2");
    Heard h;
    auto heardSetMagnetMove = Send::Listen(SendType::SetMagnetMove, &h, &Heard::Magnet);
    auto heardSetMagnetMan = Send::Listen(SendType::SetMagnetMan, &h, &Heard::Magnet);
    // Marks each slot as taken, leaving the magnet nowhere to send an animal. The press must then
    // neither send a message nor use up stock.
    for (auto& b : LevelMgr::Instance().GetCurWorldInfo()->blockList) b->isOnAim = true;
    magnet.btnClick->Click();
    EXPECT_TRUE(h.got.empty());
    EXPECT_EQ(magnet.btnInfo->PropNum(), 2);
    // One free slot is enough: the same press now sends a single message and takes the stock from
    // 2 to 1.
    LevelMgr::Instance().GetCurWorldInfo()->blockList[0]->isOnAim = false;
    magnet.btnClick->Click();
    EXPECT_EQ(h.got, std::vector<std::string>{"Magnet"});
    EXPECT_EQ(magnet.btnInfo->PropNum(), 1);
    EXPECT_EQ(magnet.txtTip->text, "1") << "the badge follows the stock";
}

TEST_F(BoosterBar, BuyingAPackNeedsItsPriceAndFillsTheBadge) {
    auto& recover = Booster(PropType::Recover);  // 120 gold
    recover.btnInfo->SetPropNum(0);
    // One gold short of the price, the closest amount that must still be refused.
    CurrencyMgr::Instance().SetGold(119);
    recover.btnClick->Click();
    auto* shop = PropWindow::Instance();
    EXPECT_EQ(shop->txtTitle->text, "Undo");
    EXPECT_EQ(shop->txtMoney->text, "120");
    EXPECT_TRUE(shop->imgUnactive->gameObject().activeSelf());
    // Calls the handler directly instead of pressing the button, so the refusal has to come from
    // the purchase itself and not from a disabled button.
    shop->OnBuyClick();
    EXPECT_EQ(recover.btnInfo->PropNum(), 0);
    CurrencyMgr::Instance().SetGold(120);  // the window follows the gold while it is open
    EXPECT_FALSE(shop->imgUnactive->gameObject().activeSelf());
    shop->btnBuy->Click();
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 0.0);
    // A pack holds three, so an empty stock goes from 0 to 3 for 120 gold.
    EXPECT_EQ(recover.btnInfo->PropNum(), 3);
    EXPECT_EQ(recover.txtTip->text, "3");
    EXPECT_FALSE(Open("PropWindow"));
}

TEST_F(BoosterBar, ClosingTheSwitchBannerStopsPickingAndKeepsTheStock) {
    auto& sw = Booster(PropType::Switch);
    sw.btnInfo->SetPropNum(1);
    Heard h;
    auto heardOnPropStart = Send::Listen(SendType::OnPropStart, &h, &Heard::PropStart);
    auto heardOnPropStop = Send::Listen(SendType::OnPropStop, &h, &Heard::Stop);
    sw.btnClick->Click();
    sw.btnClick->Click();  // not a second time while the banner is up
    auto* banner = PropTipWindow::Instance();
    EXPECT_EQ(banner->txtTitle->text, "SWITCH");
    banner->btnClose->Click();
    EXPECT_EQ(h.got, (std::vector<std::string>{"OnPropStart Switch", "OnPropStop"}));
    // Picking was called off before a switch took place, so the booster is not used up.
    EXPECT_EQ(sw.btnInfo->PropNum(), 1);
}

TEST_F(BoosterBar, RecoverWithoutATargetShowsATip) {
    auto& recover = Booster(PropType::Recover);
    // Needs one in stock, because a press with none opens the shop instead. No move has been made
    // yet, so there is nothing to take back and the one must remain.
    recover.btnInfo->SetPropNum(1);
    recover.btnClick->Click();
    EXPECT_TRUE(Open("QuibMsgTipWindow"));
    EXPECT_EQ(recover.btnInfo->PropNum(), 1);
}

}  // namespace

namespace {

TEST_F(Screens, EscapeOpensTheLevelsSettingsAndClosesTheTopWindow) {
    BootAt(6);
    game.engine().RunSeconds(1);
    // Back returns whether it closed something. The calendar has to go first, or it would take the
    // key presses meant for the level.
    EXPECT_TRUE(KeyRouter::Back()) << "the calendar, open on the first visit of the day, closes";
    game.engine().RunSeconds(1);
    EXPECT_FALSE(KeyRouter::Back()) << "nothing to close on the home screen";
    MainWindow::Instance()->btnStart->Click();
    game.engine().RunSeconds(2);
    // Level 6 opens with its guide on top; the key closes it as the guide's close button does.
    ASSERT_TRUE(Open("GuideWindow"));
    // A pushed key is handled when the next frame runs, hence a Step after each. One press does
    // one thing: this one closes the guide and must not open the settings as well.
    game.engine().input().Push(engine::KeyEvent{"Escape", true});
    game.engine().Step();
    EXPECT_FALSE(Open("GuideWindow"));
    EXPECT_FALSE(Open("SettingWindow"));
    game.engine().input().Push(engine::KeyEvent{"Escape", true});
    game.engine().Step();
    EXPECT_TRUE(Open("SettingWindow"));
    game.engine().input().Push(engine::KeyEvent{"Escape", true});
    game.engine().Step();
    EXPECT_FALSE(Open("SettingWindow"));
    EXPECT_TRUE(Open("BattleWindow")) << "the level screen itself stays";
}

TEST_F(Screens, AnAdvertisementCoversTheScreenAndMayBeClosedOnlyAfterItsMinimumTimeForNoReward) {
    BootAt(6);
    game.engine().RunSeconds(3);  // the service layer loads its advertisements
    engine::GameObject* cover = nullptr;
    // Walks through all objects because the cover is switched off at this point, as the check
    // below confirms.
    game.engine().world().ForEachObject([&](engine::GameObject& o) {
        if (o.name() == "AdOverlay") cover = &o;
    });
    ASSERT_NE(cover, nullptr);
    EXPECT_FALSE(cover->activeSelf());
    // Below the maximum, so that a heart paid out by mistake would show in the final count.
    LevelMgr::Instance().SetHeartNum(3);
    ASSERT_TRUE(MyAdManager::IsRewardADReady());
    MainWindow::Instance()->btnHeart->Click();
    IncentiveWindow::Instance()->btnFree->Click();
    game.engine().Step();
    EXPECT_TRUE(cover->activeSelf());
    engine::GameObject* closeObject = cover->Find("btnClose");
    auto* close = closeObject->GetComponent<engine::Button>();
    // No way out before the minimum time: the close button is not shown and a tap that reaches it
    // anyway does nothing.
    const auto& ads = QuibGames::Bundles::Services::AdNetwork::Instance().settings();
    // The close button is pressed at about 1.1 times the minimum time (0.8 + 0.3). The
    // advertisement must still be running then, or it would end by itself and pay its reward; 1.2
    // leaves some room for the extra frames.
    ASSERT_LT(ads.skipAfter * 1.2, ads.showDuration);
    game.engine().RunSeconds(ads.skipAfter * 0.8);
    EXPECT_FALSE(closeObject->activeSelf());
    close->Click();
    game.engine().Step();
    EXPECT_TRUE(cover->activeSelf());
    game.engine().RunSeconds(ads.skipAfter * 0.3);
    ASSERT_TRUE(closeObject->activeSelf()) << "the close button shows once the advertisement may be skipped";
    close->Click();
    game.engine().Step();
    EXPECT_FALSE(cover->activeSelf());
    // Gives a reward that arrives late the time to show up before the hearts are counted.
    game.engine().RunSeconds(3);
    EXPECT_EQ(LevelMgr::Instance().HeartNum(), 3) << "an advertisement closed early pays nothing";
}

// The calendar button's page shows today's month and day, and turns with the day.
TEST_F(Screens, TheCalendarButtonShowsToday) {
    // Set before the boot, so the home screen is built on a known day and not on the machine's own
    // date.
    engine::ScopedWallClock clock(*LocalDate::ParseClock("2027-01-04T10:00"));
    BootAt(6);
    game.engine().RunSeconds(0.5);
    ASSERT_TRUE(Open("MainWindow"));
    auto* home = MainWindow::Instance();
    struct Case {
        const char* when;
        const char* month;
        const char* day;
    };
    // The home screen stays open throughout. The step from 23:59 to 00:01 checks that the page
    // turns at midnight by itself, and the last two cases cover two-digit days and other months.
    for (Case c : {Case{"2027-01-04T10:00", "JAN", "4"}, Case{"2027-01-04T23:59", "JAN", "4"},
                   Case{"2027-01-05T00:01", "JAN", "5"}, Case{"2027-07-17T12:00", "JUL", "17"},
                   Case{"2027-12-31T08:00", "DEC", "31"}}) {
        clock.Set(*LocalDate::ParseClock(c.when));
        game.Step(2);
        ASSERT_NE(home->txtSignDay, nullptr);
        ASSERT_NE(home->txtSignMonth, nullptr);
        EXPECT_EQ(home->txtSignMonth->text, c.month) << c.when;
        EXPECT_EQ(home->txtSignDay->text, c.day) << c.when;
    }
}

}  // namespace

namespace {

// The first three levels play without the level screen, whose title names the level: the currency
// bar names it there, once the first guide's panel is out of its way; from level 4 the title does.
struct NumberCase {
    int level;
    // True when the currency bar must show the level; false when the level screen's title must
    // show it instead.
    bool barShowsIt;
};

class FirstLevelNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(FirstLevelNumber, TheLevelSaysWhichItIs) {
    PlayOptions o;
    o.level = GetParam().level;
    o.skipGuides = GetParam().level > 3;  // no daily gift in the way of Start
    auto s = BootFresh(o);
    ASSERT_TRUE(s);
    std::string error;
    // At levels 1 to 3 the game goes straight into the level, so there is no Start to press.
    if (WindowMgr::Instance().IsOpen("MainWindow")) {
        ASSERT_TRUE(s->Click("MainWindow", "Root/BG/Start/btnStart", error)) << error;
    }
    s->Settle(5);
    // Closes whatever guides are open, one per round. The limit of four makes a guide that will
    // not close fail the check after the loop instead of hanging the test.
    for (int i = 0; i < 4 && WindowMgr::Instance().IsOpen("GuideWindow"); ++i) {
        auto* top = TopWindow::Instance();
        ASSERT_TRUE(top && top->txtLevel);
        EXPECT_FALSE(top->txtLevel->gameObject().activeInHierarchy()) << "not under the guide's panel";
        KeyRouter::Back();
        s->Settle(5);
    }
    ASSERT_FALSE(WindowMgr::Instance().IsOpen("GuideWindow"));
    // Gives the bar two frames to notice that the guide has gone.
    s->Step(2);
    auto* top = TopWindow::Instance();
    ASSERT_TRUE(top && top->txtLevel);
    EXPECT_EQ(top->txtLevel->gameObject().activeInHierarchy(), GetParam().barShowsIt);
    if (GetParam().barShowsIt) {
        EXPECT_EQ(top->txtLevel->text, "LEVEL " + std::to_string(GetParam().level));
    } else {
        ASSERT_TRUE(WindowMgr::Instance().IsOpen("BattleWindow"));
        EXPECT_EQ(BattleWindow::Instance()->txtLevel->text, "LEVEL " + std::to_string(GetParam().level));
    }
}

// Covers each level that plays without the level screen and the first one that has it.
INSTANTIATE_TEST_SUITE_P(Levels, FirstLevelNumber,
                         ::testing::Values(NumberCase{1, true}, NumberCase{2, true}, NumberCase{3, true},
                                           NumberCase{4, false}));

}  // namespace
