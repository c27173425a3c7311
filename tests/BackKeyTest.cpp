// The back key (Escape) on every screen, pressed through the engine's key input the way the window
// feeds it: it does exactly what the window's own back or close control does, and nothing on a
// screen without one.
#include <gtest/gtest.h>

#include <functional>

#include "Battle/AnimalMgr.h"
#include "Battle/LevelMgr.h"
#include "Battle/WorldInfo.h"
#include "Boot/PlaySession.h"
#include "Logic/CurrencyMgr.h"
#include "Scenario/Scenario.h"
#include "LossLayouts.h"
#include "UI/WindowMgr.h"
#include "UI/Windows/BattleWindow.h"
#include "UI/Windows/MainWindow.h"

namespace {


// One frame follows the key-down so that the input queue is read at once; the time a screen needs
// to react is run by the caller.
void Escape(PlaySession& s) {
    s.engine().input().Push(engine::KeyEvent{"Escape", true});
    s.engine().RunFrames(1);
}

// The ASSERT leaves only this helper, so a caller carries on after a failed click; the test body
// looks for the recorded failure once the whole setup has returned.
void Click(PlaySession& s, const char* window, const char* path) {
    std::string error;
    ASSERT_TRUE(s.Click(window, path, error)) << error;
}

// Settling carries the game past the transition screen, so a case that needs the key to land
// during the transition clicks the button itself instead of calling this.
void StartLevel(PlaySession& s) {
    Click(s, "MainWindow", "Root/BG/Start/btnStart");
    s.Settle(5);
    ASSERT_TRUE(Open("BattleWindow"));
}

// Taps the four front animals of a loss level, which fills the slots with nothing to eat.
void LoseLevel(PlaySession& s) {
    std::string error;
    for (int c = 0; c < 4; ++c) ASSERT_TRUE(s.TapCell(c, 2, error)) << error;
    s.Settle(30);
    ASSERT_TRUE(Open("FailWindow"));
}

// Returns a reference into the live button, so SetPropNum on the result changes the stock that the
// level screen uses. BattleWindow must be open. It throws because gtest's ASSERT macros need a
// function that returns void.
BtnInfo& Stock(PropType type) {
    for (auto& b : BattleWindow::Instance()->bottomPanel->btnList)
        if (b->btnInfo->propType == type) return *b->btnInfo;
    throw std::runtime_error("no booster button");
}

// Calls the button's click directly, without a pointer event. A type without a button is passed
// over silently, so the cases check afterwards that the expected window opened.
void PressBooster(PropType type) {
    for (auto& b : BattleWindow::Instance()->bottomPanel->btnList)
        if (b->btnInfo->propType == type) b->btnClick->Click();
}

// One screen with the way to reach it and what must hold afterwards. Both functions run against
// the same session, with one Escape between them.
struct BackCase {
    const char* name;
    int level;
    bool lossLevels;  // the test's loss levels, else the shipped ones
    bool guides;      // the level's guide opens (else every guide counts as read)
    std::function<void(PlaySession&)> setup;
    std::function<void(PlaySession&)> expect;  // after the key and the seconds the screen needs
};

// gtest finds this by argument lookup and prints the name for a failed case instead of the raw
// bytes of the struct.
void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }

class BackKey : public ::testing::TestWithParam<BackCase> {};

TEST_P(BackKey, DoesWhatTheWindowsOwnBackControlDoes) {
    const BackCase& c = GetParam();
    // Declared before the session so that it is destroyed after it: the layouts written here stay
    // on disk for as long as the session lives.
    TempDir dir;
    PlayOptions o;
    o.fresh = true;
    o.level = c.level;
    o.skipGuides = !c.guides;
    if (c.lossLevels) o.layouts = WriteLossLayouts(dir, 15);
    std::string error;
    auto s = PlaySession::Boot(o, error);
    ASSERT_TRUE(s) << error;
    c.setup(*s);
    // A failed ASSERT inside the setup lambda ends only the lambda. Without this check the key
    // would be pressed on the wrong screen and the expectations would add misleading failures.
    if (::testing::Test::HasFatalFailure()) return;
    Escape(*s);
    s->engine().RunSeconds(4);
    c.expect(*s);
}

// Each row gives the name, level, lossLevels, guides, setup and expect, in that order. Cases that
// lose a level use the loss levels, where the taps of LoseLevel are known to fill the slots.
const BackCase kCases[] = {
    {"SuccessCollectsAsNextDoes", 5, false, false,
     [](PlaySession& s) {
         StartLevel(s);
         ASSERT_EQ(Scenario(s).AutoplayLevel(600).result, "won");
         ASSERT_TRUE(Open("SuccessWindow"));
         // Emptied after the win and before the key, so the 25 found later can only have been paid
         // on leaving the window.
         CurrencyMgr::Instance().SetGold(0);
     },
     [](PlaySession&) {
         EXPECT_EQ(CurrencyMgr::Instance().Gold(), 25.0) << "the plain reward is paid";
         EXPECT_EQ(LevelMgr::Instance().Level(), 6) << "the level is finished";
         EXPECT_FALSE(Open("SuccessWindow"));
         EXPECT_TRUE(Open("MainWindow"));
     }},
    {"FailLeavesAsItsExitDoes", 5, true, false,
     [](PlaySession& s) {
         StartLevel(s);
         LoseLevel(s);
     },
     [](PlaySession&) {
         EXPECT_FALSE(Open("FailWindow"));
         EXPECT_TRUE(Open("MainWindow"));
         EXPECT_FALSE(Open("BattleWindow"));
         EXPECT_EQ(LevelMgr::Instance().sceneType, SceneType::Scene);
     }},
    {"OutOfHeartsOverTheFailScreenClosesAlone", 5, true, false,
     [](PlaySession& s) {
         StartLevel(s);
         // The hearts go only once the level is running, so that the restart after the loss is
         // what finds none and opens OutLivesWindow over the fail screen.
         LevelMgr::Instance().SetHeartNum(0);
         LoseLevel(s);
         Click(s, "FailWindow", "Root/btnRestart");
         ASSERT_TRUE(Open("OutLivesWindow"));
     },
     [](PlaySession&) {
         EXPECT_FALSE(Open("OutLivesWindow"));
         EXPECT_TRUE(Open("FailWindow")) << "the fail screen beneath waits for its own buttons";
     }},
    {"AimingBannerStopsAimingAsItsCloseDoes", 11, true, false,
     [](PlaySession& s) {
         StartLevel(s);
         // With one in stock the press starts aiming; with none it would open the shop, as the
         // BoosterShopCloses case shows.
         Stock(PropType::Switch).SetPropNum(1);
         PressBooster(PropType::Switch);
         ASSERT_TRUE(Open("PropTipWindow"));
         ASSERT_TRUE(AnimalMgr::Instance().isOnProp);
     },
     [](PlaySession&) {
         EXPECT_FALSE(Open("PropTipWindow"));
         EXPECT_FALSE(AnimalMgr::Instance().isOnProp) << "aiming ends with the banner";
         // Leaving the aim must not spend the booster, so the single one put in stock is still
         // there.
         EXPECT_EQ(Stock(PropType::Switch).PropNum(), 1);
     }},
    {"BoosterShopCloses", 5, true, false,
     [](PlaySession& s) {
         StartLevel(s);
         Stock(PropType::Magnet).SetPropNum(0);
         PressBooster(PropType::Magnet);
         ASSERT_TRUE(Open("PropWindow"));
     },
     [](PlaySession&) {
         EXPECT_FALSE(Open("PropWindow"));
         EXPECT_EQ(Stock(PropType::Magnet).PropNum(), 0);
         EXPECT_TRUE(Open("BattleWindow"));
     }},
    {"LevelScreenOpensItsSettings", 5, true, false, [](PlaySession& s) { StartLevel(s); },
     [](PlaySession&) {
         // Here the key opens a window rather than closing one, because the level screen's own
         // control, btnHome, leads to the settings.
         EXPECT_TRUE(Open("SettingWindow"));
         EXPECT_TRUE(Open("BattleWindow"));
     }},
    {"SettingsClose", 5, true, false,
     [](PlaySession& s) {
         StartLevel(s);
         Click(s, "BattleWindow", "Root/btnHome");
         ASSERT_TRUE(Open("SettingWindow"));
     },
     [](PlaySession&) {
         EXPECT_FALSE(Open("SettingWindow"));
         EXPECT_TRUE(Open("BattleWindow"));
         // Closing the settings must return to the running level and not leave it, which would
         // show as SceneType::Scene.
         EXPECT_EQ(LevelMgr::Instance().sceneType, SceneType::Level);
     }},
    {"ToastLeavesTheKeyToTheLevelScreen", 8, true, false,
     [](PlaySession& s) {
         StartLevel(s);
         Stock(PropType::Recover).SetPropNum(1);
         PressBooster(PropType::Recover);  // nothing to undo: the "No Target" toast
         // The toast has to be up when the key arrives; otherwise this case would only repeat
         // LevelScreenOpensItsSettings.
         ASSERT_TRUE(Open("QuibMsgTipWindow"));
     },
     [](PlaySession&) { EXPECT_TRUE(Open("SettingWindow")); }},
    {"GuideClosesWithoutCountingAsRead", 1, false, true,
     [](PlaySession&) { ASSERT_TRUE(Open("GuideWindow")); },
     [](PlaySession&) {
         EXPECT_FALSE(Open("GuideWindow"));
         // The guide is gone from the screen but stays unfinished, so closing it by key is not the
         // same as reading it.
         EXPECT_FALSE(LevelMgr::Instance().GuideFinishCheck(GuideAnimType::AnimalClick));
     }},
    {"ParkViewReturnsHome", 5, true, false,
     [](PlaySession& s) {
         Click(s, "MainWindow", "Root/BG/btnStreet");
         // Gives the change of view time to finish, since the next check needs the home part to be
         // switched off already.
         s.engine().RunSeconds(1);
         ASSERT_FALSE(MainWindow::Instance()->mainTran->activeSelf());
     },
     [](PlaySession&) {
         auto* home = MainWindow::Instance();
         EXPECT_TRUE(home->mainTran->activeSelf());
         EXPECT_FALSE(home->parkTran->activeSelf());
         // Being active is not enough: the home part must also have come all the way back to x =
         // 0.
         EXPECT_FLOAT_EQ(home->mainTran->transform().localPosition().x, 0.0f);
     }},
    {"HomeViewIgnoresIt", 5, true, false, [](PlaySession&) { ASSERT_TRUE(Open("MainWindow")); },
     [](PlaySession&) {
         // The whole list is compared, order included, so a window that was opened, closed or
         // moved by the key would fail here.
         EXPECT_EQ(WindowMgr::Instance().openList, (std::vector<std::string>{"MainWindow", "TopWindow"}));
     }},
    {"HeartOfferCloses", 5, true, false,
     [](PlaySession& s) {
         LevelMgr::Instance().SetHeartNum(3);
         Click(s, "MainWindow", "Root/BG/btnHeart");
         ASSERT_TRUE(Open("IncentiveWindow"));
     },
     [](PlaySession&) {
         EXPECT_FALSE(Open("IncentiveWindow"));
         EXPECT_EQ(LevelMgr::Instance().HeartNum(), 3);
     }},
    {"TransitionIgnoresIt", 5, true, false,
     [](PlaySession& s) {
         Click(s, "MainWindow", "Root/BG/Start/btnStart");
         ASSERT_TRUE(Open("ChangeMaskWindow"));
     },
     [](PlaySession&) {
         EXPECT_TRUE(Open("BattleWindow")) << "the level starts as if the key were not pressed";
         // The key must be dropped and not kept for later: if it reached the level screen after
         // the transition, the settings would be open.
         EXPECT_FALSE(Open("SettingWindow"));
         EXPECT_EQ(LevelMgr::Instance().HeartNum(), 4);
     }},
};

// The names become part of the gtest test names, so each must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Screens, BackKey, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BackCase>& i) { return std::string(i.param.name); });

}  // namespace
