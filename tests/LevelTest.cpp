// The level controller: hearts and their recovery, level flow, guides, spins, colours and the world's
// slots and booster stock.
#include <gtest/gtest.h>

#include <set>

#include "Battle/LevelMgr.h"
#include "Data/RefDataMgr.h"
#include "Frame/GameStateMgr.h"
#include "Frame/Screens.h"
#include "Frame/Send.h"
#include "SDK/Services/AnalyticsRecorder.h"
#include "TestSupport.h"
#include "engine/Random.h"

namespace {

// Drives the level controller on a stored state and a fixed wall clock, then checks hearts,
// scenes, stored values and the screens it asks for. Start writes the preferences first and calls
// Init after, so the controller comes up as it would for a returning player. From there the tests
// call it directly or send messages through Send, and the recorded screen requests show what came
// of it. The controller is a single shared instance, so a test that starts it more than once calls
// ClearMsg before the next Init.
constexpr int64_t kNow = 1'798'600'000;  // seconds

class LevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock takes microseconds, hence the factor on kNow. It is set before the engine is
        // made, so the whole boot already sees the fixed time.
        clock = std::make_unique<engine::ScopedWallClock>(kNow * 1'000'000);
        BootOptions o;
        eng = GameBoot::MakeEngine(std::move(o));
        // Log lines are captured only until SetUp returns; what a test logs later is not held
        // back.
        engine::ScopedLogCapture quiet;
        RefDataMgr::Instance().InitBasic();
        // Each request is written down as one line of text instead of opening a window. The mask
        // runs its continuation at once, so a level change that waits behind the mask is finished
        // when the call that began it returns.
        Screens::Install({[this](const std::string& w) { screens.push_back("open " + w); },
                          [this](const std::string& w) { screens.push_back("close " + w); },
                          [this](std::function<void()> c) {
                              screens.push_back("mask");
                              if (c) c();
                          },
                          [this](int g) { screens.push_back("guide " + std::to_string(g)); }});
    }
    // Starts the controller on a stored state.
    LevelMgr& Start(int level, int hearts, float recover, int64_t lastPlay, const std::string& guides = "") {
        // All five values must be in the store before Init reads them. The play time goes in as
        // decimal text because it is a 64-bit number.
        auto& p = eng->prefs();
        p.SetInt("LEVEL", level);
        p.SetInt("HeartNum", hearts);
        p.SetFloat("RecoverTime", recover);
        p.SetString("LastPlayTime", std::to_string(lastPlay));
        p.SetString("FinishGuide", guides);
        auto& m = LevelMgr::Instance();
        m.Init();
        return m;
    }
    // Declared before the engine and so destroyed after it: the engine shuts down while the time
    // is still fixed.
    std::unique_ptr<engine::ScopedWallClock> clock;
    std::unique_ptr<engine::Engine> eng;
    // Start does not empty this list, so tests clear it just before the step whose requests they
    // check.
    std::vector<std::string> screens;
};

// Start is not used here: nothing is stored, so Init has to supply every value itself.
TEST_F(LevelTest, AFreshInstallStartsInsideLevelOneWithFullHearts) {
    auto& m = LevelMgr::Instance();
    m.Init();
    EXPECT_EQ(m.Level(), 1);
    EXPECT_EQ(m.HeartNum(), 5);
    EXPECT_EQ(m.curRecoveryTime(), 0.0f);
    EXPECT_EQ(m.sceneType, SceneType::Level);
    EXPECT_EQ(m.LastPlayTime(), kNow);
}

TEST_F(LevelTest, OfflineTimeRecoversHearts) {
    struct Case { int hearts; float left; int64_t away; int wantHearts; float wantLeft; };
    // Columns are hearts, seconds left to the next heart, seconds away, then the expected hearts
    // and seconds. In the second case 600 + 3 * 1800 = 6000 seconds fill all five hearts; the
    // other 1200 are dropped and the countdown stands at 0.
    const Case cases[] = {
        {1, 600, 3600, 3, 600},   // 600 s for the second heart, 1800 for the third, 1200 of the next spent
        {1, 600, 7200, 5, 0},
        {3, 100, 100, 4, 1800},   // exactly the remaining seconds grant the heart
        {3, 100, 99, 3, 1},
        {4, 50, 0, 4, 50},        // no time away changes nothing
        {2, 300, -60, 2, 300},    // a clock set back changes nothing
    };
    for (auto& c : cases) {
        auto& m = Start(5, c.hearts, c.left, kNow - c.away);
        EXPECT_EQ(m.HeartNum(), c.wantHearts) << c.away;
        EXPECT_FLOAT_EQ(m.curRecoveryTime(), c.wantLeft) << c.away;
        m.ClearMsg();
    }
}

// Counts messages by kind. The payload is ignored, but the listener signature needs it.
struct Counter {
    int ticks = 0, hearts = 0;
    void Tick(const Payload&) { ++ticks; }
    void Heart(const Payload&) { ++hearts; }
};

TEST_F(LevelTest, TheCountdownGivesAHeartWhenItReachesZero) {
    auto& m = Start(5, 3, 3, kNow);
    Counter c;
    // Both results are kept in locals until the test ends. The counter is declared before them and
    // so outlives them.
    auto heardUpdateHeartTime = Send::Listen(SendType::UpdateHeartTime, &c, &Counter::Tick);
    auto heardOnHeartChange = Send::Listen(SendType::OnHeartChange, &c, &Counter::Heart);
    // The wall clock is fixed, so it is moved by hand along with each engine step. 200 steps pass
    // the 3 seconds left but stop short of a fourth tick.
    for (int i = 0; i < 200; ++i) {
        eng->Step();
        clock->AddSeconds(engine::Clock::kFixedStep);
        m.RecoveryCountDown();
    }
    // One tick for each whole second: 3, 2 and 1 seconds left, with the heart given as the last
    // one runs out.
    EXPECT_EQ(c.ticks, 3);
    EXPECT_EQ(m.HeartNum(), 4);
    EXPECT_FLOAT_EQ(m.curRecoveryTime(), 1800.0f - 0.0f) << "restarted for the next heart";
    m.SetHeartFull();
    // Read after SetHeartFull, so a tick sent by that call itself would not count against the
    // stopped countdown.
    int before = c.ticks;
    for (int i = 0; i < 200; ++i) {
        eng->Step();
        clock->AddSeconds(engine::Clock::kFixedStep);
        m.RecoveryCountDown();
    }
    EXPECT_EQ(c.ticks, before) << "full hearts: the countdown stops";
}

TEST_F(LevelTest, StartingALevelFromFourCostsAHeart) {
    struct Case { int level, hearts; float left; int wantHearts; float wantLeft; };
    // From 5 hearts the payment starts a new countdown of 1800 seconds. From 3 hearts one is
    // already running, and its 500 seconds are kept. Level 2 is below the paying levels and costs
    // nothing.
    for (auto c : {Case{4, 5, 0, 4, 1800}, Case{4, 3, 500, 2, 500}, Case{2, 5, 0, 5, 0}}) {
        screens.clear();
        auto& m = Start(c.level, c.hearts, c.left, kNow);
        Send::SendMsg(SendType::OnGameStart);
        EXPECT_EQ(m.HeartNum(), c.wantHearts) << c.level;
        EXPECT_FLOAT_EQ(m.curRecoveryTime(), c.wantLeft) << c.level;
        EXPECT_EQ(m.sceneType, SceneType::Level);
        EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Battle);
        // The mask has to be the very first request, so the change of level happens behind it.
        EXPECT_EQ(screens.front(), "mask");
        m.ClearMsg();
    }
}

TEST_F(LevelTest, WinningMovesOnAndHomeFromLevelFour) {
    auto& m = Start(3, 4, 100, kNow);
    // Drops whatever Init asked for, so that only the requests made by the win are searched.
    screens.clear();
    m.OnGameFinish(nullptr);
    EXPECT_EQ(m.Level(), 4);
    EXPECT_EQ(m.sceneType, SceneType::Scene);
    EXPECT_NE(std::find(screens.begin(), screens.end(), "open MainWindow"), screens.end());
    EXPECT_EQ(m.HeartNum(), 5) << "the heart paid at the start comes back";
    m.ClearMsg();
    auto& n = Start(1, 5, 0, kNow);
    screens.clear();
    // Shows that the callback handed to OnGameFinish is not run when the next level starts at
    // once.
    bool ran = false;
    n.OnGameFinish([&] { ran = true; });
    EXPECT_EQ(n.Level(), 2);
    EXPECT_EQ(n.sceneType, SceneType::Level) << "the next level starts at once";
    EXPECT_FALSE(ran);
    EXPECT_EQ(std::find(screens.begin(), screens.end(), "open MainWindow"), screens.end());
    // The new level is already in the store, so leaving the game now would not lose it.
    EXPECT_EQ(eng->prefs().GetInt("LEVEL"), 2);
}

TEST_F(LevelTest, RewardsSpinsAndFailure) {
    auto& m = Start(5, 2, 900, kNow);
    // 2 + 10 would be 12; the count stops at 5, and with full hearts the 900 seconds left are
    // dropped.
    m.RewardHeart(10);
    EXPECT_EQ(m.HeartNum(), 5);
    EXPECT_EQ(m.curRecoveryTime(), 0.0f);
    struct Case { int level, spin; float fill; };
    // The fill is all or nothing and needs five levels since the last spin: 12 - 5 = 7 and 10 - 5
    // = 5 give 1, while 9 - 5 = 4 gives 0, not 0.8. A level below the last spin gives 0 as well.
    // The last case leaves level 10 set for the click below.
    for (auto c : {Case{12, 5, 1.0f}, Case{9, 5, 0.0f}, Case{3, 5, 0.0f}, Case{10, 5, 1.0f}}) {
        m.SetLevel(c.level);
        m.SetSpinLevel(c.spin);
        EXPECT_EQ(m.GetSpinLvFill(), c.fill) << c.level;
    }
    Send::SendMsg(SendType::OnSpinClick);
    // The spin is booked at the current level, 10, so the next five levels count from there.
    EXPECT_EQ(m.SpinLevel(), 10);
    screens.clear();
    Send::SendMsg(SendType::OnGameFail);
    EXPECT_EQ(screens, std::vector<std::string>{"open FailWindow"});
}

TEST_F(LevelTest, GuidesOfPassedLevelsCountAsFinished) {
    // No guide is stored as finished, so the checks that hold below follow from the level alone.
    auto& m = Start(7, 5, 0, kNow);
    EXPECT_TRUE(m.GuideFinishCheck(GuideAnimType::AnimalClick));
    EXPECT_TRUE(m.GuideFinishCheck(GuideAnimType::Magnet));
    EXPECT_TRUE(m.GuideFinishCheck(GuideAnimType::Mask));
    EXPECT_FALSE(m.GuideFinishCheck(GuideAnimType::Recover)) << "level 8's guide lies ahead";
    m.SetLevel(8);
    screens.clear();
    m.TryGuide();
    EXPECT_EQ(screens, std::vector<std::string>{"guide " + std::to_string(static_cast<int>(GuideAnimType::Recover))});
    Send::SendMsg(SendType::OnAnimGuideFinish, GuideAnimType::Recover);
    Send::SendMsg(SendType::OnAnimGuideFinish, GuideAnimType::Recover);
    // The record is a run of names, each followed by a comma, and entries are appended without
    // looking for an earlier one.
    EXPECT_NE(m.FinishGuide().find("Recover,Recover,"), std::string::npos) << "finishing twice records it twice";
    screens.clear();
    m.TryGuide();
    EXPECT_TRUE(screens.empty());
}

TEST_F(LevelTest, LevelAnalytics) {
    auto& rec = QuibGames::Bundles::Services::AnalyticsRecorder::Instance();
    auto& m = Start(6, 5, 0, kNow);
    m.GameStartEvent();
    m.GameStartEvent();
    m.LevelChange();
    std::vector<std::string> design;
    for (auto& l : rec.lines)
        if (l.service == "gameanalytics" && l.event == "design") design.push_back(l.values.value("eventId", ""));
    // The second start repeats LevelStart but not LevelProgress, which is reported once for a
    // level reached. The win still carries 6, the level just played.
    EXPECT_EQ(design, (std::vector<std::string>{"LevelStart:6", "LevelProgress:6", "LevelStart:6", "LevelWin:6"}));
    EXPECT_EQ(rec.Count("attribution", "level_Total_Count"), 1u);
    EXPECT_EQ(m.LevelProgress(), 6);
}

TEST_F(LevelTest, RandomColoursSkipTheFirstTwo) {
    auto& m = Start(1, 5, 0, kNow);
    ASSERT_EQ(m.colorDic.size(), 7u);
    // The fixed seed makes the draws repeatable. With 500 draws over five colours, a missing one
    // means it cannot be drawn, not bad luck.
    engine::Random::Seed(5);
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) seen.insert(m.GetRandomColor()->ColorID);
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5, 6}));
    EXPECT_EQ(m.GetRefColorFromID(3)->Name, "Monkey");
}

TEST_F(LevelTest, SlotsOpenWithTheLevelAndBoostersKeepTheirStock) {
    auto& m = Start(1, 5, 0, kNow);
    WorldInfo* w = m.GetCurWorldInfo();
    ASSERT_EQ(w->blockList.size(), 5u);
    int open = 0;
    for (auto& b : w->blockList) open += b->hasUnlock;
    EXPECT_EQ(open, 4);
    bool opened = false;
    // The fifth slot opens at level 10; the callback has to stay silent at 9 and run at 10.
    w->blockList[4]->UnlockChangeEvent = [&] { opened = true; };
    m.SetLevel(9);
    EXPECT_FALSE(opened);
    m.SetLevel(10);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(w->blockList[4]->hasUnlock);
    m.SetLevel(3);
    EXPECT_TRUE(w->blockList[4]->hasUnlock) << "slots never close again";

    for (auto& b : w->blockList) b->isOnAim = true;
    // BlockFullCheck returns the first open slot that is not taken, and null when all of them are,
    // so null means full.
    EXPECT_EQ(w->BlockFullCheck(), nullptr);
    // An animal leaving frees its slot, which is then the one found.
    w->blockList[2]->OnAnimalOut();
    EXPECT_EQ(w->BlockFullCheck(), w->blockList[2].get());
    for (auto& b : w->blockList) b->carArrive = true;
    // A single slot without its arrival is enough to make AllCarArrive false.
    w->blockList[1]->carArrive = false;
    EXPECT_FALSE(w->AllCarArrive());
    // After the reset every slot is free again, so the search ends at the first.
    w->ResetBlockState();
    EXPECT_EQ(w->BlockFullCheck(), w->blockList[0].get());

    for (auto& [type, btn] : w->btnDic) EXPECT_EQ(btn->PropNum(), 0);
    // Without a number the message adds one. With numbers it adds them, negative ones too: 3 - 1
    // leaves 2 springs.
    Send::SendMsg(SendType::AddPropNum, PropType::Magnet);
    Send::SendMsg(SendType::AddPropNum, PropType::Spring, 3);
    Send::SendMsg(SendType::AddPropNum, PropType::Spring, -1);
    EXPECT_EQ(w->btnDic[PropType::Magnet]->PropNum(), 1);
    EXPECT_EQ(w->btnDic[PropType::Spring]->PropNum(), 2);
    // The stock is written to the store under the booster's name followed by _PropNum.
    EXPECT_EQ(eng->prefs().GetInt("Spring_PropNum"), 2);
    EXPECT_EQ(m.GetRefProp(PropType::Switch)->UnlockLevel, 11);
}

}  // namespace
