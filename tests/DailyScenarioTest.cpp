// The calendar, the collection and the tasks played through the real game: scripts with the clock
// command, the calendar's first-visit opening, the start-up order reaching the shop, tables with a
// bad row, and the windows' rows.
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <sstream>

#include "Boot/GameBoot.h"
#include "Boot/PlaySession.h"
#include "Data/ContentChecker.h"
#include "Data/LanguageMgr.h"
#include "Data/RefDataMgr.h"
#include "Data/RefLook.h"
#include "Battle/LevelViewMgr.h"
#include "engine/Assets.h"
#include "engine/MeshRenderer.h"
#include "Frame/LocalSave.h"
#include "Logic/CurrencyMgr.h"
#include "Logic/ShopMgr.h"
#include "Logic/SignMgr.h"
#include "Logic/TaskMgr.h"
#include "Scenario/PlayScript.h"
#include "Scenario/Scenario.h"
#include "TestSupport.h"
#include "UI/WindowMgr.h"
#include "Battle/LevelMgr.h"
#include "SDK/Ads/AdManager.h"
#include "UI/Windows/FailWindow.h"
#include "UI/Windows/MainWindow.h"
#include "UI/Windows/ShopWindow.h"
#include "UI/Windows/SignWindow.h"
#include "engine/Clock.h"

namespace fs = std::filesystem;

namespace {

// Takes the calendar date apart for mktime, which counts years from 1900 and months from 0:
// December 2026 becomes year 126, month 11. The time is read as local because the calendar works
// in local days, and noon leaves twelve hours on either side, so half an hour more, as in the
// hearts test, does not change the date.
int64_t LocalNoonMicros(int year, int month, int day) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = 12;
    // A negative value lets the C library work out whether daylight saving holds on that date. A
    // fixed 0 would put the time an hour off in places where it does.
    tm.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&tm)) * 1'000'000;
}

// Runs the script on the session; a failed command fails the test with its message.
void Play(PlaySession& s, const std::string& text) {
    // The ASSERT below leaves only this helper, so after a script that doesn't parse the calling
    // test carries on, already marked as failed. Commands are run only once the whole text has
    // parsed.
    std::string error;
    auto commands = PlayScript::Parse(text, "daily.script", error);
    ASSERT_TRUE(commands) << error;
    auto outcome = Scenario(s).RunAll(*commands);
    EXPECT_TRUE(outcome.ok) << outcome.message;
}

// The script of a claim from the home screen: the calendar opened, that day claimed, closed again.
std::string ClaimFromHome(int day) {
    // Expects the home screen to be uncovered and leaves it so, which lets several claims be
    // chained with "clock 86400" between them. The day must be the one on offer now, since a click
    // on a button that is not offered fails the script.
    return "click MainWindow Root/BG/btnSign\nsettle\nclick SignWindow Root/BG/panelDay/day" + std::to_string(day) +
           "/btnCanGet\nsettle\nclick SignWindow Root/BG/btnClose\nsettle\n";
}

// Level 4 lies just under the fourth task's goal of level 5. The tests below can therefore expect
// task 4 at "Doing" and item 8 at "Lock"; a start at level 5 would complete the task and unlock
// the item during start-up.
PlayOptions AtHome() {
    PlayOptions o;
    o.level = 4;
    return o;
}

// Gives each test its own wall clock, set before the test body boots the game and put away after
// it. From 30 December a script that moves two days on lands on 1 January 2027, so the claims also
// run across the end of a year.
class DailyScenario : public ::testing::Test {
protected:
    engine::ScopedWallClock clock{LocalNoonMicros(2026, 12, 30)};
};

// Plays a run of claims under a clock that goes back, on by a day and on by a week. A claim needs
// a date later than that of the last one, and the series advances by claims, not by days gone by.
TEST_F(DailyScenario, AFreshSaveClaimsDayOneAndTheClockDecidesTheNextClaims) {
    auto s = BootFresh(AtHome());
    ASSERT_TRUE(s);
    // The gold totals show what each day pays: 50 for day 1, then 130 - 50 = 80 for day 2 and 230
    // - 130 = 100 for day 3. The clock steps are relative: -1, +1, +1 and +7 days from 30 December
    // end on 7 January.
    Play(*s, R"(settle
expect openWindows ["MainWindow","SignWindow","TopWindow"]
expect canSign true
click SignWindow Root/BG/panelDay/day1/btnCanGet
settle
expect gold 50
expect signDay 1
expect canSign false
# Back a day, then a day on from there: still the day of the claim, nothing to claim.
clock -86400
expect canSign false
clock 86400
expect canSign false
expect signDay 1
# The next day: the calendar, opened again from home, offers day 2 only.
clock 86400
expect canSign true
click SignWindow Root/BG/btnClose
settle
click MainWindow Root/BG/btnSign
settle
click SignWindow Root/BG/panelDay/day2/btnCanGet
settle
expect gold 130
expect canSign false
# A week away: exactly one more claim, the next day of the series.
clock 604800
click SignWindow Root/BG/btnClose
settle
click MainWindow Root/BG/btnSign
settle
click SignWindow Root/BG/panelDay/day3/btnCanGet
settle
expect signDay 3
expect gold 230
expect canSign false
# The third day completes the sign-in task, which unlocks its item by itself.
expect tasks {"1":"Complete","2":"Doing","3":"Doing","4":"Doing","5":"Doing"}
expect items {"0":"InUse","1":"Lock","2":"Lock","3":"CanUse","4":"Lock","5":"Lock","6":"Lock","7":"Lock","8":"Lock"}
)");
    // Play turns a refused click into a failed test, so the button that must be refused is asked
    // for directly on the session.
    std::string error;
    EXPECT_FALSE(PlaySession::OpenButton("SignWindow", "Root/BG/panelDay/day4/btnCanGet", error))
        << "day 4 waits for tomorrow";
}

TEST_F(DailyScenario, TheClockCommandTakesSignedSecondsWithinTenYears) {
    std::string error;
    // 315360000 seconds are 10 x 365 x 86400. The limit itself is still accepted; one second more
    // in either direction is refused in the list below.
    auto ok = PlayScript::Parse("clock -3600\nclock 315360000\n", "t", error);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(ok->front().kind, PlayCommand::Kind::Clock);
    EXPECT_EQ(ok->front().seconds, -3600);
    EXPECT_EQ(ok->front().Text(), "clock -3600");
    // The refusals in turn: no number, a word, one second past each limit, a second argument, and
    // "nan", which a lenient number parser could let through.
    for (const char* bad : {"clock", "clock soon", "clock 315360001", "clock -315360001", "clock 1 2", "clock nan"}) {
        EXPECT_FALSE(PlayScript::Parse(bad, "t", error)) << bad;
        // Messages begin with the script's name as given to Parse and the number of the line, here
        // "t" and 1, so an author can find the faulty command.
        EXPECT_NE(error.find("t:1: "), std::string::npos) << error;
    }
}

// Starting a level leaves four hearts, and 1800 seconds on the wall clock bring the fifth back.
// The half second of play after the jump gives the game frames in which to notice the new time; it
// is far too short to earn a heart by itself.
TEST_F(DailyScenario, TheClockCommandMovesTheHeartsToo) {
    PlayOptions o = AtHome();
    o.skipGuides = true;
    auto s = BootFresh(o);
    ASSERT_TRUE(s);
    Play(*s, R"(click MainWindow Root/BG/Start/btnStart
settle
expect hearts 4
clock 1800
wait 0.5
expect hearts 5
)");
}

// Calls the first-visit opening by hand on three successive days without claiming, so a gift is
// waiting at each call. Whether the calendar opens then depends only on the day's earlier opening
// and on the player's switch.
TEST_F(DailyScenario, TheCalendarOpensByItselfOnceADayAndNotWhenTurnedOff) {
    auto s = BootFresh(AtHome());
    ASSERT_TRUE(s);
    auto& windows = WindowMgr::Instance();
    s->Settle(5);
    ASSERT_TRUE(windows.IsOpen("SignWindow"));
    ASSERT_NE(MainWindow::Instance()->signTipGo, nullptr);
    EXPECT_TRUE(MainWindow::Instance()->signTipGo->activeSelf()) << "the home screen marks the waiting claim";
    Play(*s, "click SignWindow Root/BG/btnClose\nsettle\n");
    SignWindow::OpenOnFirstVisitToday();
    EXPECT_FALSE(windows.IsOpen("SignWindow")) << "once a day, even with the claim still waiting";
    // The clock counts microseconds: 86,400 seconds x 1,000,000 is one day.
    engine::WallClock::Shift(86'400'000'000LL);
    SignWindow::OpenOnFirstVisitToday();
    s->Settle(5);
    EXPECT_TRUE(windows.IsOpen("SignWindow")) << "a new day, a claim waiting";
    // The switch is flipped while the calendar is open, and the label is read after closing,
    // through the window's instance, which is still there.
    Play(*s, "click SignWindow Root/BG/btnAuto\nclick SignWindow Root/BG/btnClose\nsettle\n");
    EXPECT_EQ(SignWindow::Instance()->txtAuto->text, "Show each day: OFF");
    // Another new day with the claim still open. Without the switch this call would open the
    // calendar just as the one before did, so a closed window here can only come from the setting.
    engine::WallClock::Shift(86'400'000'000LL);
    SignWindow::OpenOnFirstVisitToday();
    EXPECT_FALSE(windows.IsOpen("SignWindow")) << "the player turned it off";
    // Claimed, the marker goes; the next local day, with the home screen still open, it comes back.
    Play(*s, "click MainWindow Root/BG/btnSign\nsettle\nclick SignWindow Root/BG/panelDay/day1/btnCanGet\nsettle\n");
    EXPECT_FALSE(MainWindow::Instance()->signTipGo->activeSelf());
    // The short wait runs frames after the jump; the home screen is not reopened, so it has to
    // notice the change of date while it stays on show.
    Play(*s, "click SignWindow Root/BG/btnClose\nsettle\nclock 86400\nwait 0.1\n");
    EXPECT_TRUE(MainWindow::Instance()->signTipGo->activeSelf());
}

// The calendar's and the collection's words, fixed and set by the windows, follow the player's
// language while the window is open, values filled in, and come back in English.
TEST_F(DailyScenario, TheCalendarAndTheCollectionAreShownInThePlayersLanguage) {
    auto s = BootFresh(AtHome());
    ASSERT_TRUE(s);
    s->Settle(5);
    ASSERT_TRUE(WindowMgr::Instance().IsOpen("SignWindow"));
    SignWindow* sign = SignWindow::Instance();
    ASSERT_FALSE(sign->signProxyList.empty());
    auto text = [](engine::GameObject& root, const char* path) -> std::string {
        engine::GameObject* go = root.Find(path);
        auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<no " + std::string(path) + ">";
    };
    struct Case {
        int lang;
        const char* title;
        const char* autoLabel;
        const char* day2;
        const char* close;
    };
    // English comes last on purpose: the window has been through two other languages by then,
    // which shows that the words return and are not just left from the start. Language 15 is
    // German here and 22 Japanese.
    for (const Case& c : {Case{15, "Tägliche Geschenke", "Täglich zeigen: AN", "Tag 2", "Schließen"},
                          Case{22, "毎日のプレゼント", "毎日表示：オン", "2日目", "閉じる"},
                          Case{LanguageMgr::kEnglish, "Daily gifts", "Show each day: ON", "Day 2", "Close"}}) {
        LanguageMgr::Instance().SetCurLang(c.lang);
        EXPECT_EQ(text(sign->gameObject(), "Root/BG/Title"), c.title) << c.lang;
        EXPECT_EQ(sign->txtAuto->text, c.autoLabel) << c.lang;
        // Index 1 is the second day. The number is placed by the translated pattern, at the end in
        // "Tag 2" and at the front in "2日目", so code that simply joined a word and a number would
        // fail one of them.
        EXPECT_EQ(sign->signProxyList[1]->txtDay->text, c.day2) << c.lang;
        EXPECT_EQ(text(sign->gameObject(), "Root/BG/btnClose/Label"), c.close) << c.lang;
    }
    // The loop left the game in English, so German is chosen again before the switch is flipped.
    // The label must then be looked up for the new state, not only when the language changes.
    LanguageMgr::Instance().SetCurLang(15);
    Play(*s, "click SignWindow Root/BG/btnAuto\n");
    EXPECT_EQ(sign->txtAuto->text, "Täglich zeigen: AUS") << "the switched label is looked up too";
    Play(*s, "click SignWindow Root/BG/btnClose\nsettle\nclick MainWindow Root/BG/btnShop\nsettle\n");
    ShopWindow* shop = ShopWindow::Instance();
    ASSERT_NE(shop, nullptr);
    // Rows up to index 3 are read below, so a shorter list has to stop the test here. Row 0 is the
    // look each player starts with, which makes the row index equal to the item's id in the
    // shipped collection.
    ASSERT_GE(shop->itemProxyList.size(), 4u);
    EXPECT_EQ(text(shop->gameObject(), "Root/BG/Title"), "Sammlung");
    EXPECT_EQ(shop->itemProxyList[1]->txtName->text, "Bauernhof im Abendrot");
    EXPECT_EQ(shop->itemProxyList[1]->txtState->text, "Für alle Spieler gratis");
    EXPECT_EQ(shop->itemProxyList[2]->txtState->text, "Besitze 500 Gold (kostet nichts)");
    EXPECT_EQ(shop->itemProxyList[3]->txtState->text, "Melde dich an 3 Tagen an");
    // The objects in the list are named from 1 while the rows count from 0, so "item3" is row 2,
    // the look with the 500 gold condition.
    Play(*s, "click ShopWindow Root/BG/Panel/items/item3/btnInfo\nsettle\n");
    ASSERT_NE(shop->itemInfoView, nullptr);
    EXPECT_EQ(shop->itemInfoView->txtDesc->text, "Besitze 500 Gold (kostet nichts)");
    EXPECT_EQ(shop->itemInfoView->txtName->text, "Schneefeld") << "the panel names the look it tells of";
    EXPECT_EQ(text(shop->gameObject(), "Root/Info/Title"), "So schaltest du frei");
    // The language changes while both the list and the info panel are open, so each has to refresh
    // the text it already shows.
    LanguageMgr::Instance().SetCurLang(LanguageMgr::kEnglish);
    EXPECT_EQ(shop->itemProxyList[1]->txtName->text, "Sunset farm");
    EXPECT_EQ(shop->itemProxyList[1]->txtState->text, "Free for every player");
    EXPECT_EQ(shop->itemProxyList[2]->txtState->text, "Hold 500 gold (none is spent)");
    EXPECT_EQ(shop->itemProxyList[3]->txtState->text, "Sign in on 3 days");
    EXPECT_EQ(shop->itemInfoView->txtDesc->text, "Hold 500 gold (none is spent)");
}

// The save already holds three sign-ins, which is what the sign-in task asks for, so the task
// completes while the managers start. This checks that its message finds the shop ready, with no
// window open to pass it on.
TEST_F(DailyScenario, ATaskCompleteAtStartUpUnlocksItsItemBeforeAnyScreenOpens) {
    GameHarness game;
    game.engine().prefs().SetInt("SignInDay", 3);
    game.engine().prefs().SetInt("LEVEL", 4);
    std::vector<std::string> order;
    // Listening starts before Boot, since the message is sent during start-up. The probe notes the
    // item's state at that moment: "unlocked:1" means item 3 could already be used when listeners
    // heard of it, and the single entry in the list means the message came once.
    auto unlocked = Send::Listen(SendType::UnLockItemSuccess, this, "probe", [&](const Payload&) {
        order.push_back("unlocked:" + std::to_string(ShopMgr::Instance().GetItemInfo(3) &&
                                                     ShopMgr::Instance().GetItemInfo(3)->itemState == ShopItemState::CanUse));
    });
    engine::ScopedLogCapture log;
    game.Boot();
    EXPECT_EQ(order, (std::vector<std::string>{"unlocked:1"}));
    auto texts = log.Texts();
    // A text that is not in the log gives the length of the log as its position, so a missing
    // TaskMgr line fails the comparison below.
    auto at = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) - texts.begin(); };
    EXPECT_LT(at("InitLogic: TaskMgr.Init"), at("InitLogic: SignMgr.Init"));
    // Both the unlock and the completed task are written to the save, so they do not have to be
    // worked out again from the counters.
    EXPECT_EQ(game.engine().prefs().GetInt("UnLockItemId3", 0), 1);
    EXPECT_EQ(game.engine().prefs().GetInt("TaskComplete1", 0), 1);
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("ShopWindow"));
    WindowMgr::Instance().OpenWindow<ShopWindow>();
    game.Step(30);
    ShopWindow* shop = ShopWindow::Instance();
    ASSERT_NE(shop, nullptr);
    ASSERT_GE(shop->itemProxyList.size(), 4u);
    EXPECT_EQ(shop->itemProxyList[3]->txtState->text, "New! Tap to use") << "the first sight of the shop shows it unlocked, and new";
    EXPECT_EQ(shop->itemProxyList[1]->txtState->text, "Free for every player");
    EXPECT_EQ(shop->itemProxyList[2]->txtProgress->text, "<color=#FF0000>0</color>/500");
}

// First the content checker names the place and the fallback of each bad cell, then the same
// tables are played. The two parts agree on the rule: a bad cell costs its own value, and only the
// bad colour costs the whole row.
TEST_F(DailyScenario, ABadRowInEachTableIsPlacedAndTheOtherRowsStillWork) {
    const fs::path broken = fs::path(TestContent()).parent_path() / "content-daily-broken";
    {
        // The checker's engine lives in this block alone and is gone before the play session boots
        // below.
        BootOptions b;
        b.contentRoots = {broken, GameBoot::ShippedContent()};
        auto eng = GameBoot::MakeEngine(std::move(b));
        std::vector<std::string> got;
        for (auto& p : ContentChecker::Check(*eng)) got.push_back(p.ToString());
        // Each wanted text is a complete message, so the position, the wording and the stored
        // default are held together. Other messages may be present too. The bad colour gives two
        // of them: one for the cell with two numbers where three are needed, and one for the
        // dropped row.
        for (const char* want : {
                 "refdata/shop.tsv:4:3: 字段名UnLockType:填写错误 UnLockType枚举不存在Magic这个值, 将返回一个默认值 (\"Magic\" is not a UnLockType (None, Gold, Task); None is stored)",
                 "refdata/sign.tsv:4:8: column \"RewardNum\" of RefSign: \"lots\" is not a whole number (32-bit); 0 is stored",
                 "refdata/task.tsv:4:3: 字段名TaskType:填写错误 TaskType枚举不存在DanceMoves这个值, 将返回一个默认值 (\"DanceMoves\" is not a TaskType (Nothing, SignInDay, GradeNum, BestScore, GameTimes, ReliveTimes); Nothing is stored)",
                 "refdata/look.tsv:3:1: look表第3行解析错误 字段填写错误或是枚举不存在或是存在空行 (the row is dropped)",
                 "refdata/look.tsv:3:42: column \"Ground\" of RefLook: \"0.55;0.66\" is not a colour of three numbers from 0 to 1 (\"r;g;b\"); the row is skipped",
             })
            EXPECT_NE(std::find(got.begin(), got.end(), want), got.end()) << want << "\nin:\n" << ::testing::PrintToString(got);
    }
    PlayOptions o = AtHome();
    o.content = {broken};
    auto s = BootFresh(o);
    ASSERT_TRUE(s);
    // A cell of the wrong kind keeps its row with the kind's default: day 2 gives 0 gold, task 2
    // is of no kind and item 2 needs no unlock; only the look with a broken colour is dropped.
    EXPECT_EQ(SignMgr::Instance().signInfoList.size(), 3u);
    EXPECT_EQ(TaskMgr::Instance().taskInfoList.size(), 2u);
    EXPECT_EQ(ShopMgr::Instance().itemInfoList.size(), 3u);
    // One claim is enough for task 1 of these tables, and item 3 unlocks with it. Item 2 still
    // shows "Lock" although it has no condition: such a look waits until the player takes it.
    Play(*s, R"(settle
click SignWindow Root/BG/panelDay/day1/btnCanGet
settle
expect gold 50
expect tasks {"1":"Complete","2":"Doing"}
expect items {"1":"Lock","2":"Lock","3":"CanUse"}
)");
}

// A second start in one process (tests, the monkey) holds the tables of the content it starts with
// only: nothing of the first start's rows, and the rows in that content's order.
TEST_F(DailyScenario, ASecondStartHoldsOnlyItsOwnContentsRows) {
    PlayOptions broken = AtHome();
    broken.content = {fs::path(TestContent()).parent_path() / "content-daily-broken"};
    {
        auto first = BootFresh(broken);
        ASSERT_TRUE(first);
        ASSERT_EQ(ShopMgr::Instance().itemInfoList.size(), 3u);
    }
    auto s = BootFresh(AtHome());
    ASSERT_TRUE(s);
    std::vector<int> ids;
    for (auto& item : ShopMgr::Instance().itemInfoList) ids.push_back(item->ItemId());
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

// An unlocked look is new until the collection has shown it: the collection's button carries a marker
// meanwhile and its row says so; closing the collection marks every unlocked look it showed as seen,
// for good. A look unlocked by a task while the player is elsewhere is new again.
TEST_F(DailyScenario, AnUnlockedLookIsNewUntilTheCollectionHasShownIt) {
    TempDir tmp;
    PlayOptions o = AtHome();
    // A named folder outlives the first session, so the second Boot finds its save.
    o.saveDir = tmp.path();
    std::string error;
    {
        auto s = PlaySession::Boot(o, error);
        ASSERT_TRUE(s) << error;
        // Both helpers fetch the window anew at each call, so they read what is on show at that
        // moment.
        auto marked = [] { return MainWindow::Instance()->shopTipGo->activeSelf(); };
        auto row = [](int i) { return ShopWindow::Instance()->itemProxyList[i]->txtState->text; };
        Play(*s, "settle\nclick SignWindow Root/BG/btnClose\nsettle\n");
        EXPECT_FALSE(marked()) << "nothing is unlocked yet";
        Play(*s, R"(click MainWindow Root/BG/btnShop
settle
click ShopWindow Root/BG/Panel/items/item2/btnInfo
settle
click ShopWindow Root/Info/Button/btnUnlock
settle
)");
        EXPECT_EQ(row(1), "New! Tap to use");
        EXPECT_TRUE(marked()) << "the home screen under the collection knows of the new look";
        EXPECT_TRUE(ShopMgr::Instance().HasNewItem());
        Play(*s, "click ShopWindow Root/BG/btnClose\nsettle\n");
        EXPECT_FALSE(marked());
        EXPECT_FALSE(ShopMgr::Instance().HasNewItem());
        // The default of 1 differs from the expected 0, so the check passes only if a 0 was really
        // stored.
        EXPECT_EQ(s->engine().prefs().GetInt("NewItemId1", 1), 0);
        EXPECT_TRUE(s->engine().prefs().HasKey("NewItemId1"));
        for (int id : {2, 3, 4, 5, 6, 7, 8}) EXPECT_FALSE(s->engine().prefs().HasKey("NewItemId" + std::to_string(id))) << "locked " << id << " stays new";
        Play(*s, "click MainWindow Root/BG/btnShop\nsettle\n");
        EXPECT_EQ(row(1), "Tap to use");
        Play(*s, "click ShopWindow Root/BG/btnClose\nsettle\n");
        // Three days of claims complete the sign-in task, whose look unlocks at home, unseen.
        Play(*s, ClaimFromHome(1) + "clock 86400\n" + ClaimFromHome(2) + "clock 86400\n" + ClaimFromHome(3) +
                     R"(expect items {"0":"InUse","1":"CanUse","2":"Lock","3":"CanUse","4":"Lock","5":"Lock","6":"Lock","7":"Lock","8":"Lock"}
)");
        EXPECT_TRUE(marked());
    }
    // Still new after a restart, until the collection shows it.
    auto s = PlaySession::Boot(o, error);
    ASSERT_TRUE(s) << error;
    Play(*s, "settle\n");
    EXPECT_TRUE(MainWindow::Instance()->shopTipGo->activeSelf());
    Play(*s, "click MainWindow Root/BG/btnShop\nsettle\n");
    // Look 1 was seen before the restart and look 3 was not; only the saved keys can tell them
    // apart here.
    EXPECT_EQ(ShopWindow::Instance()->itemProxyList[1]->txtState->text, "Tap to use");
    EXPECT_EQ(ShopWindow::Instance()->itemProxyList[3]->txtState->text, "New! Tap to use");
    Play(*s, "click ShopWindow Root/BG/btnClose\nsettle\n");
    EXPECT_FALSE(MainWindow::Instance()->shopTipGo->activeSelf());
    EXPECT_EQ(s->engine().prefs().GetInt("NewItemId3", 1), 0);
}

// The look every player starts with heads the collection and stays theirs: chosen again after another
// look, it brings back the level's own sky, also after a restart.
TEST_F(DailyScenario, ThePlayerCanGoBackToTheGamesOwnLook) {
    TempDir tmp;
    PlayOptions o = AtHome();
    o.saveDir = tmp.path();
    std::string error;
    auto sky = [] {
        auto& m = engine::Engine::Get().world().Skybox();
        return m ? m->name : std::string();
    };
    std::string ownSky;
    {
        auto s = PlaySession::Boot(o, error);
        ASSERT_TRUE(s) << error;
        Play(*s, "settle\nclick SignWindow Root/BG/btnClose\nsettle\n");
        // Taken before another look is chosen, as the value to compare with after the way back.
        ownSky = sky();
        // Unlocking and using are separate steps: btnUnlock in the info panel makes item 1 usable,
        // and btnClick on its row puts it to use. The object "item2" is item 1, as the names count
        // from 1.
        Play(*s, R"(click MainWindow Root/BG/btnShop
settle
expect useItem 0
click ShopWindow Root/BG/Panel/items/item2/btnInfo
settle
click ShopWindow Root/Info/Button/btnUnlock
settle
click ShopWindow Root/BG/Panel/items/item2/btnClick
settle
expect useItem 1
)");
        EXPECT_EQ(sky(), "Look_1");
        EXPECT_EQ(ShopWindow::Instance()->itemProxyList[0]->txtState->text, "Tap to use");
        EXPECT_FALSE(ShopMgr::Instance().HasNewItem()) << "the look a player started with is never new";
        Play(*s, R"(click ShopWindow Root/BG/Panel/items/item1/btnClick
settle
expect useItem 0
click ShopWindow Root/BG/btnClose
settle
)");
        EXPECT_EQ(sky(), ownSky);
        // Guards the comparison above: if the level's own sky also had the name "Look_1", equal
        // names would prove nothing.
        EXPECT_NE(ownSky, "Look_1");
    }
    auto s = PlaySession::Boot(o, error);
    ASSERT_TRUE(s) << error;
    // Item 1 stays unlocked after the player has turned away from it; only the choice goes back to
    // item 0.
    Play(*s, R"(settle
expect useItem 0
expect items {"0":"InUse","1":"CanUse","2":"Lock","3":"Lock","4":"Lock","5":"Lock","6":"Lock","7":"Lock","8":"Lock"}
)");
}

// Every animal that leaves full scores 10; the best score is kept, feeds the best-score tasks in
// play and stays after a restart. Two best-score tasks (60 and 100) on the shipped collection: item 6
// is tied to task 3.
TEST_F(DailyScenario, FedAnimalsScoreTheLevelAndTheBestScoreCompletesItsTasksInPlay) {
    TempDir tmp;
    fs::create_directories(tmp.path() / "content/refdata");
    // The table's layout is a title line, a line of column names, then the rows, separated by
    // tabs.
    std::ofstream(tmp.path() / "content/refdata/task.tsv") << "Best scores\nTaskId\tTaskType\tCondition\n"
                                                             "3\tBestScore\t60\n9\tBestScore\t100\n";
    PlayOptions o;
    o.content = {tmp.path() / "content"};
    o.saveDir = tmp.path() / "save";
    o.skipGuides = true;
    {
        std::string error;
        auto s = PlaySession::Boot(o, error);
        ASSERT_TRUE(s) << error;
        Scenario sc(*s);
        // Each call takes a new snapshot, so the values are those after the latest step.
        auto progress = [&] { return sc.Progress(); };
        // The ASSERT leaves only this lambda; after a level that was not won the test goes on,
        // marked as failed, and the win is not collected.
        auto win = [&] {
            ASSERT_EQ(sc.AutoplayLevel(600).result, "won");
            sc.CollectWin(nullptr);
        };
        EXPECT_EQ(progress()["bestScore"], 0);
        // Level 1 has 6 animals: 60, the first task's threshold, reached as the last one leaves.
        win();
        EXPECT_EQ(progress()["bestScore"], 60);
        EXPECT_EQ(progress()["score"], 0) << "the next level starts from nothing";
        EXPECT_EQ(progress()["tasks"], nlohmann::json::parse(R"({"3":"Complete","9":"Doing"})"));
        EXPECT_EQ(progress()["items"]["6"], "CanUse");
        // Level 2 has 9: half-way through the score is that of this level alone.
        Play(*s, "tap 0 2\nwait 0.9\ntap 1 2\nwait 0.9166666667\ntap 2 2\nsettle\n");
        EXPECT_EQ(progress()["score"], 30);
        EXPECT_EQ(progress()["bestScore"], 60);
        win();
        EXPECT_EQ(progress()["bestScore"], 90);
        // 90 is still under the goal of 100; the next level's 120 passes it.
        EXPECT_EQ(progress()["tasks"]["9"], "Doing");
        win();  // 12 animals
        EXPECT_EQ(progress()["bestScore"], 120);
        EXPECT_EQ(progress()["tasks"]["9"], "Complete");
    }
    std::string error;
    auto again = PlaySession::Boot(o, error);
    ASSERT_TRUE(again) << error;
    nlohmann::json p = Scenario(*again).Progress();
    // The best score and both completed tasks come from the save, while the score of the level in
    // play starts again at 0.
    EXPECT_EQ(p["bestScore"], 120);
    EXPECT_EQ(p["score"], 0);
    EXPECT_EQ(p["tasks"], nlohmann::json::parse(R"({"3":"Complete","9":"Complete"})"));
}

// The shipped content without its sign-in and task tables, booted by the runner as a player's machine
// would (MUNCHLANE_CONTENT names the whole content folder): the game starts as it does without these
// features, and nothing opens the calendar.
class WithoutSignAndTaskTables : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy(GameBoot::ShippedContent(), content, fs::copy_options::recursive);
        // Removing a file that is not there returns false, so the set-up fails if a table has
        // moved. Otherwise the tests could run with the tables still present.
        for (const char* table : {"refdata/sign.tsv", "refdata/task.tsv"}) ASSERT_TRUE(fs::remove(content / table)) << table;
    }
    // The variable is set for this one command, and 2>&1 joins the error output to the normal
    // output, so searches in the returned text cover both. The exit code comes back through the
    // second parameter.
    std::string Run(const std::string& args, int& code) {
        return Shell("MUNCHLANE_CONTENT=" + content.string() + " " + MUNCHLANE_SIM_PATH + " " + args + " 2>&1", code);
    }
    // The text after "[kind] " of each log line of that kind, in order.
    static std::vector<std::string> Lines(const std::string& log, const std::string& kind, const std::string& start = "") {
        std::vector<std::string> out;
        std::istringstream in(log);
        for (std::string line; std::getline(in, line);) {
            const std::string head = "[" + kind + "] " + start;
            if (line.rfind(head, 0) == 0) out.push_back(line.substr(kind.size() + 3));
        }
        return out;
    }
    // Must stay above the next member: members are initialised in the order they are declared, and
    // the content path is built from this folder.
    TempDir tmp;
    fs::path content = tmp.path() / "content";
};

TEST_F(WithoutSignAndTaskTables, StartUpLoadsTheOtherTablesAndStartsEveryManagerInOrderWithoutAWord) {
    // Starts at a value that is not success, so an exit code that was never filled in cannot pass
    // for 0. The runs below that expect success rely on the same habit.
    int code = -1;
    const std::string log = Run("--boot --fresh --frames 60", code);
    ASSERT_EQ(code, 0) << log;
    EXPECT_EQ(Lines(log, "info", " Launch"), std::vector<std::string>{" Launch Awake Begin......"});
    EXPECT_EQ(Lines(log, "info", " QuibFrameWork"), std::vector<std::string>{" QuibFrameWork Version:0.3.2"});
    // The basic tables in their fixed order, then the translations and the looks; the two absent
    // tables are not looked for at all.
    std::vector<std::string> loads;
    // Eleven tables with a start and an end line each give 22 lines. Comparing the whole list also
    // catches a table loaded twice, or one that begins before the previous one has ended.
    for (const std::string& name : {"shop", "units", "level", "floor", "park", "prop", "block", "color", "guide", "language", "look"})
        for (const char* end : {"> start ...", "> end !!! cnt:"}) loads.push_back("LoadTable:<" + name + end);
    std::vector<std::string> gotLoads = Lines(log, "info", "LoadTable:");
    // Cuts each end line just behind "cnt:", so the number of rows is left out and the tables can
    // grow without breaking the test.
    for (auto& line : gotLoads)
        if (auto cut = line.find("cnt:"); cut != std::string::npos) line.resize(cut + 4);
    EXPECT_EQ(gotLoads, loads) << log;
    // The list is exact. ShopMgr comes before TaskMgr, because a task completed at start-up
    // unlocks its item in the shop, and TaskMgr comes before SignMgr. Both TaskMgr and SignMgr
    // still start when their tables are absent.
    EXPECT_EQ(Lines(log, "debug", "InitLogic: "),
              (std::vector<std::string>{"InitLogic: LanguageMgr.Init", "InitLogic: ObjectPool.Init", "InitLogic: GetStringMgr.Init",
                                        "InitLogic: BattleMgr", "InitLogic: GradeMgr.Init", "InitLogic: CurrencyMgr.Init",
                                        "InitLogic: ScoreMgr.Init", "InitLogic: TimeMgr.Init", "InitLogic: SkyBoxMgr.Init",
                                        "InitLogic: ColorMgr.InitDic", "InitLogic: ShopMgr.Init", "InitLogic: LevelMgr.Init",
                                        "InitLogic: JsonMgr.Init", "InitLogic: CameraMgr.InitCamera",
                                        "InitLogic: TaskMgr.Init", "InitLogic: SignMgr.Init", "InitLogic: SettingsMgr.Init",
                                        "InitLogic: AnimalParkMgr.Init", "InitLogic: LevelViewMgr.CreateView",
                                        "InitLogic: AnimalMgr.Init", "InitLogic: FoodMgr.Init",
                                        "InitLogic: GameStateMgr.SwitchState(Main)"}));
    EXPECT_EQ(Lines(log, "error"), std::vector<std::string>{}) << log;
    EXPECT_EQ(Lines(log, "warning"), std::vector<std::string>{}) << log;
    // Looks through the whole output and not just the info lines, so a mention at any log level
    // would be found.
    for (const char* absent : {"refdata/sign", "refdata/task", "<sign>", "<task>", "RefSign", "RefTask", "SignWindow", "ShopWindow"})
        EXPECT_EQ(log.find(absent), std::string::npos) << absent << " in:\n" << log;
    EXPECT_NE(log.find("munchlane-sim: ran 60 frames"), std::string::npos) << log;
}

// Runs three scripts: the home screen without the tables, a tap on the calendar's button there,
// and the same start with the shipped tables. The last is the counterpart that shows the missing
// tables make the difference.
TEST_F(WithoutSignAndTaskTables, TheHomeScreenOpensNoCalendarAndOffersNoWayToIt) {
    const fs::path script = tmp.path() / "home.script";
    std::ofstream(script) << "settle\n"
                             "expect openWindows [\"MainWindow\",\"TopWindow\"]\n"
                             "expect signDay 0\n"
                             "expect canSign false\n"
                             "expect tasks {}\n"
                             "expect items {\"0\":\"InUse\",\"1\":\"Lock\",\"2\":\"Lock\",\"3\":\"Lock\",\"4\":\"Lock\",\"5\":\"Lock\",\"6\":\"Lock\",\"7\":\"Lock\",\"8\":\"Lock\"}\n"
                             "expect errors []\n";
    int code = -1;
    const std::string out = Run("--play --fresh --level 4 --script " + script.string(), code);
    EXPECT_EQ(code, 0) << out;
    // The calendar's button is gone: a tap where it stands reaches no calendar.
    std::ofstream(script) << "settle\nclick MainWindow Root/BG/btnSign\n";
    const std::string tap = Run("--play --fresh --level 4 --script " + script.string(), code);
    // The runner ends with 1 when a script command fails, which is the wanted result here; the
    // message then tells that the button was the reason.
    EXPECT_EQ(code, 1) << tap;
    EXPECT_NE(tap.find("MainWindow Root/BG/btnSign does not take taps now"), std::string::npos) << tap;
    // With the tables the same fresh start opens the calendar by itself.
    std::ofstream(script) << "settle\nexpect openWindows [\"MainWindow\",\"SignWindow\",\"TopWindow\"]\n";
    // The run before left a 1 here, so the value is set back before the next one.
    code = -1;
    const std::string shipped =
        Shell(std::string(MUNCHLANE_SIM_PATH) + " --play --fresh --level 4 --script " + script.string() + " 2>&1", code);
    EXPECT_EQ(code, 0) << shipped;
}

TEST_F(DailyScenario, TheItemInUseDressesTheSkyAndFloorAndGivingItUpRestoresThem) {
    PlayOptions o = AtHome();
    o.skipGuides = true;
    auto s = BootFresh(o);
    ASSERT_TRUE(s);
    Play(*s, "click MainWindow Root/BG/Start/btnStart\nsettle\n");
    auto& world = s->engine().world();
    // Looks the renderers up again at each call, since starting the level again builds a new board
    // and pointers kept from the old one would no longer be valid. Without a board the list is
    // empty. Index 0 is the ground and index 1 the lanes.
    auto floor = [] {
        FloorView* view = LevelViewMgr::Instance().curWorldView.get();
        engine::GameObject* go = view ? view->levelGO.get() : nullptr;
        return go ? go->GetComponents<engine::MeshRenderer>() : std::vector<engine::MeshRenderer*>{};
    };
    ASSERT_GE(floor().size(), 3u);
    // Copies of the colours, taken before a look is put on, so later changes to the world do not
    // alter them.
    const glm::vec4 ownSky = world.Skybox()->color, ownGround = floor()[0]->color, ownLane = floor()[1]->color;
    const RefLook& sunset = **RefLook::cacheMap().Find(1);
    // The look is unlocked on the item itself, as this test is about what using it does and not
    // about how it is earned.
    ShopMgr::Instance().GetItemInfo(1)->UnLock();
    ShopMgr::Instance().SetUseItemId(1);
    EXPECT_EQ(world.Skybox()->color, sunset.SkyTop);
    EXPECT_EQ(world.Skybox()->secondColor, sunset.SkyBottom);
    // Only red, green and blue are compared, so the alpha of the floor is left out. After the look
    // is given up, the full colour with alpha has to match again.
    EXPECT_EQ(glm::vec3(floor()[0]->color), glm::vec3(sunset.Ground));
    EXPECT_EQ(glm::vec3(floor()[1]->color), glm::vec3(sunset.Lanes));
    // The next board (the level again) is dressed as well.
    Play(*s, "key Escape\nclick SettingWindow Root/BG2/btnExit\nsettle\nclick MainWindow Root/BG/Start/btnStart\nsettle\n");
    EXPECT_EQ(glm::vec3(floor()[0]->color), glm::vec3(sunset.Ground));
    EXPECT_EQ(world.Skybox()->color, sunset.SkyTop);
    // An item without a look (id 0, the start) gives the level its own sky and the floor its own colours.
    ShopMgr::Instance().SetUseItemId(0);
    EXPECT_EQ(world.Skybox()->color, ownSky);
    EXPECT_EQ(floor()[0]->color, ownGround);
    EXPECT_EQ(floor()[1]->color, ownLane);
}

// Drives one level through a loss, a continue and a win, and reads each saved counter between the
// steps. The order matters: a counter that moved too early would show the same total at the end.
TEST_F(DailyScenario, LossesWinsLevelsAndContinuesFeedTheirTaskCounters) {
    GameHarness game;
    game.engine().prefs().SetInt("LEVEL", 5);
    game.Boot();
    auto& prefs = game.engine().prefs();
    EXPECT_EQ(prefs.GetInt("GradeNum", 0), 5) << "the level reached is brought up to the saved level at start";
    EXPECT_TRUE(TaskMgr::Instance().TaskHasComplete(4)) << "reach level 5";
    // Item 8 belongs to task 4, so a task met by the saved level unlocks its look during start-up
    // as well.
    EXPECT_EQ(ShopMgr::Instance().GetItemInfo(8)->itemState, ShopItemState::CanUse);
    game.engine().RunSeconds(3);  // the service layer loads its advertisements
    Send::SendMsg(SendType::OnGameFail);
    EXPECT_EQ(prefs.GetInt("GameTimes", 0), 0) << "a loss that may yet be continued has not ended the level";
    ASSERT_TRUE(WindowMgr::Instance().IsOpen("FailWindow"));
    ASSERT_TRUE(MyAdManager::IsRewardADReady());
    FailWindow::Instance()->btnContinue->Click();
    EXPECT_EQ(prefs.GetInt("ReliveTimes", 0), 0) << "nothing before the advertisement completes";
    // Gives the advertisement time to run to its end, which is when the continue is granted and
    // counted.
    game.engine().RunSeconds(1.5);
    EXPECT_EQ(prefs.GetInt("ReliveTimes", 0), 1);
    LevelMgr::Instance().SetLevel(6);  // what collecting a win does
    EXPECT_EQ(prefs.GetInt("GameTimes", 0), 1) << "lost, continued and won: one level played";
    EXPECT_EQ(prefs.GetInt("GradeNum", 0), 6);
}

// "Levels played" counts each level once, when it ends: won, or lost and then retried or left.
TEST_F(DailyScenario, ALevelCountsAsPlayedOnceWhenItEnds) {
    struct Case { const char* steps; int played; };
    // lose: the level is lost; continue / retry / exit: the fail window's buttons; win: a win collected.
    for (auto c : {Case{"lose", 0}, Case{"lose retry", 1}, Case{"lose exit", 1}, Case{"lose continue win", 1},
                   Case{"lose continue lose retry", 1}, Case{"lose continue lose continue win", 1},
                   Case{"lose retry lose retry", 2}, Case{"win", 1}, Case{"lose retry win", 2}}) {
        SCOPED_TRACE(c.steps);
        // A new game for each case, so the counter begins at 0 and nothing carries over from the
        // row before.
        GameHarness game;
        game.engine().prefs().SetInt("LEVEL", 5);
        game.Boot();
        game.engine().RunSeconds(3);  // the service layer loads its advertisements
        std::istringstream steps(c.steps);
        for (std::string step; steps >> step;) {
            SCOPED_TRACE(step);
            if (step == "lose") {
                Send::SendMsg(SendType::OnGameFail);
                ASSERT_TRUE(WindowMgr::Instance().IsOpen("FailWindow"));
            } else if (step == "win") {
                // Raising the level by one stands for collecting a win, as in the test above, and
                // spares playing the board.
                LevelMgr::Instance().SetLevel(LevelMgr::Instance().Level() + 1);
            } else {
                auto* fail = FailWindow::Instance();
                engine::Button* button = step == "continue" ? fail->btnContinue : step == "retry" ? fail->btnRetry : fail->btnFailClose;
                // The advertisement has to be ready only for "continue"; the other two buttons do
                // not depend on it.
                ASSERT_TRUE(MyAdManager::IsRewardADReady() || step != "continue");
                button->Click();
            }
            // Lets the advertisement or the closing window finish before the next step. The test
            // above needs 1.5 seconds for a continue, so 2 are enough.
            game.engine().RunSeconds(2);
        }
        EXPECT_EQ(game.engine().prefs().GetInt("GameTimes", 0), c.played);
    }
}

}  // namespace

namespace {
TEST(WallClockShift, MovesAddUpAndStopAtACenturyEitherWay) {
    engine::ScopedWallClock clock(1'000'000'000'000'000LL);
    // The shift belongs to the process and not to the clock object, so moves left over from
    // earlier tests have to be cleared before counting.
    engine::WallClock::ResetShift();
    engine::WallClock::Shift(-5'000'000);
    engine::WallClock::Shift(2'000'000);
    EXPECT_EQ(engine::WallClock::NowMicros(), 1'000'000'000'000'000LL - 3'000'000);
    // A century here is a hundred years of 366 days, in microseconds. Ten steps of ten 365-day
    // years stay just inside it and the eleventh passes it, so the loop of forty runs against the
    // limit many times.
    const int64_t century = 100LL * 366 * 86400 * 1000000;
    for (int i = 0; i < 40; ++i) engine::WallClock::Shift(315'360'000'000'000LL);
    EXPECT_EQ(engine::WallClock::Shifted(), century);
    // The step is limited to a century as well as the sum. From +century the largest negative step
    // therefore leads to 0, and only a second one reaches -century; adding the raw value to a
    // negative shift would overflow.
    engine::WallClock::Shift(INT64_MIN);
    EXPECT_EQ(engine::WallClock::Shifted(), 0);
    engine::WallClock::Shift(INT64_MIN);
    EXPECT_EQ(engine::WallClock::Shifted(), -century);
    // Clears the shift again, so tests that run later in this process start from an unmoved clock.
    engine::WallClock::ResetShift();
    EXPECT_EQ(engine::WallClock::NowMicros(), 1'000'000'000'000'000LL);
}
}  // namespace
