// The settings window: reached from home and from every level, its switches stored under their keys.
#include <gtest/gtest.h>

#include "Battle/LevelMgr.h"
#include "Data/LanguageMgr.h"
#include "Frame/LocalSave.h"
#include "Frame/SettingsMgr.h"
#include "TestSupport.h"
#include "UI/WindowMgr.h"
#include "UI/Windows/GuideWindow.h"
#include "UI/Windows/MainWindow.h"
#include "UI/Windows/SettingWindow.h"
#include "UI/Windows/TopWindow.h"

namespace {

// Boots the whole game at a saved level, opens the settings by clicking the buttons a player
// would, and compares what the window shows with what the store, the language manager and the
// engine's screen hold. The level written before boot decides the first screen: at 4 the home
// screen opens, at 1 a guide does. So each test calls BootAt first and asks for window instances
// only once the screen is up.
class Settings : public ::testing::Test {
protected:
    void BootAt(int level) {
        LocalSave::SetInt("LEVEL", level);
        game.Boot();
        game.Step(5);
    }
    GameHarness game;
};

TEST_F(Settings, TheHomeScreenOpensThemWithoutALevelToLeave) {
    BootAt(4);
    ASSERT_TRUE(Open("MainWindow"));
    MainWindow::Instance()->btnSetting->Click();
    ASSERT_TRUE(Open("SettingWindow"));
    auto* w = SettingWindow::Instance();
    EXPECT_FALSE(w->btnExit->gameObject().activeSelf());
    EXPECT_EQ(w->txtClose->text, "Close");
    w->btnClose->Click();
    EXPECT_FALSE(Open("SettingWindow"));
    EXPECT_TRUE(Open("MainWindow"));
}

TEST_F(Settings, TheFirstLevelsOpenThemFromBesideTheCurrencyBar) {
    BootAt(1);
    ASSERT_TRUE(Open("GuideWindow"));
    GuideWindow::Instance()->btnGuide->Click();
    game.Step();
    auto* top = TopWindow::Instance();
    // This asks about the parents as well, so a button switched on inside a hidden bar would fail.
    ASSERT_TRUE(top->btnSetting->gameObject().activeInHierarchy());
    top->btnSetting->Click();
    ASSERT_TRUE(Open("SettingWindow"));
    auto* w = SettingWindow::Instance();
    EXPECT_TRUE(w->btnExit->gameObject().activeSelf()) << "inside a level it can be left";
    EXPECT_EQ(w->txtClose->text, "Resume");
}

TEST_F(Settings, ALevelWithItsLevelScreenHasNoSecondButton) {
    BootAt(4);
    MainWindow::Instance()->btnStart->Click();
    game.engine().RunSeconds(2);
    ASSERT_TRUE(Open("BattleWindow"));
    game.Step();
    // Only the button's own flag counts here, so a hidden parent could not make this pass.
    EXPECT_FALSE(TopWindow::Instance()->btnSetting->gameObject().activeSelf());
}

TEST_F(Settings, EachSwitchIsStoredUnderItsKeyAndShown) {
    BootAt(4);
    MainWindow::Instance()->btnSetting->Click();
    auto* w = SettingWindow::Instance();
    struct Row {
        engine::Button* button;
        engine::Text* state;
        const char* key;
    };
    for (Row r : {Row{w->btnMusic, w->txtMusic, "OpenMusic"}, Row{w->btnSound, w->txtSound, "OpenSound"},
                  Row{w->btnVibrate, w->txtVibrate, "OpenVirate"}}) {
        EXPECT_TRUE(LocalSave::GetBool(r.key, true)) << r.key;
        EXPECT_EQ(r.state->text, "On") << r.key;
        r.button->Click();
        // The fallback is the opposite of the expected value, so only a value the click really
        // stored can pass; the read after the second click uses false for the same reason.
        EXPECT_FALSE(LocalSave::GetBool(r.key, true)) << r.key;
        EXPECT_EQ(r.state->text, "Off") << r.key;
        r.button->Click();
        EXPECT_TRUE(LocalSave::GetBool(r.key, false)) << r.key;
    }
    EXPECT_TRUE(SettingsMgr::Instance().OpenMusic());
}

TEST_F(Settings, FullscreenTurnsOverTheDisplayRequest) {
    BootAt(4);
    MainWindow::Instance()->btnSetting->Click();
    auto* w = SettingWindow::Instance();
    ASSERT_FALSE(game.engine().screen().fullscreen);
    w->btnFullscreen->Click();
    EXPECT_TRUE(game.engine().screen().fullscreen);
    EXPECT_EQ(w->txtFullscreen->text, "On");
    w->btnFullscreen->Click();
    EXPECT_FALSE(game.engine().screen().fullscreen);
}

TEST_F(Settings, TheLanguageButtonStepsThroughTheTableAndTranslatesTheWindow) {
    BootAt(4);
    // Set before the window opens, so the label starts at English whatever language the boot
    // picked.
    LanguageMgr::Instance().SetCurLang(LanguageMgr::kEnglish);
    MainWindow::Instance()->btnSetting->Click();
    auto* w = SettingWindow::Instance();
    EXPECT_EQ(w->txtLanguage->text, "English");
    w->btnLanguage->Click();  // the next in the table: simplified Chinese
    EXPECT_EQ(LanguageMgr::Instance().CurLang(), 40);
    EXPECT_EQ(LocalSave::GetInt("CurLanguage", 0), 40);
    EXPECT_EQ(w->txtLanguage->text, "简体中文");
    EXPECT_EQ(w->txtClose->text, "关闭") << "the window's own words follow";
    auto* title = w->gameObject().Find("Root/BG2/Title")->GetComponent<engine::Text>();
    EXPECT_EQ(title->text, "设置");
    // The click above already counts as one. With a table of three languages two more clicks
    // return to English and steps ends at 3; coming back sooner means a language was skipped. The
    // limit of 40 ends the loop if English never comes round.
    int steps = 1;
    while (LanguageMgr::Instance().CurLang() != LanguageMgr::kEnglish && steps < 40) {
        w->btnLanguage->Click();
        ++steps;
    }
    EXPECT_EQ(steps, static_cast<int>(LanguageMgr::Instance().languageDic.size())) << "every language once, then English";
}

}  // namespace
