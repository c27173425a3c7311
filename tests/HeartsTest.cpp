// Hearts and their recovery against the wall clock: the period to the second at any frame rate,
// stored values out of range, clocks that jump, and a kill at any moment.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <limits>
#include <random>

#include "Battle/LevelMgr.h"
#include "Boot/GameBoot.h"
#include "Boot/PlaySession.h"
#include "Data/GameTypes.h"
#include "Data/RefDataMgr.h"
#include "Frame/EnumInfo.h"
#include "Frame/Screens.h"
#include "Scenario/Scenario.h"
#include "TestSupport.h"

namespace {

constexpr int64_t kNow = 1'798'600'000;  // seconds
constexpr int64_t kDay = 24 * 60 * 60;

class HeartsTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_unique<engine::ScopedWallClock>(kNow * 1'000'000);
        eng = GameBoot::MakeEngine({});
        engine::ScopedLogCapture quiet;
        RefDataMgr::Instance().InitBasic();
        Screens::Install({[](const std::string&) {}, [](const std::string&) {}, [](std::function<void()> c) { if (c) c(); },
                          [](int) {}});
    }
    void TearDown() override { LevelMgr::Instance().ClearMsg(); }
    // Starts the controller on a stored state; the stamp is stored as the text given.
    LevelMgr& Start(int hearts, float left, const std::string& stamp) {
        auto& p = eng->prefs();
        p.SetInt("LEVEL", 5);
        p.SetInt("HeartNum", hearts);
        p.SetFloat("RecoverTime", left);
        p.SetString("LastPlayTime", stamp);
        auto& m = LevelMgr::Instance();
        m.ClearMsg();
        m.Init();
        return m;
    }
    // One frame as the launcher runs it: the countdown inside the frame, then the frame's commit.
    void Frame(double seconds = engine::Clock::kFixedStep) {
        LevelMgr::Instance().RecoveryCountDown();
        eng->Step(seconds);
    }
    std::unique_ptr<engine::ScopedWallClock> clock;
    std::unique_ptr<engine::Engine> eng;
};

TEST_F(HeartsTest, AHeartTakesItsPeriodOfWallClockToTheSecondAtAnyFrameRate) {
    for (double step : {1.0 / 60, 1.0 / 30, 0.1, 0.25}) {
        SCOPED_TRACE("frame of " + std::to_string(step) + " s");
        eng.reset();
        eng = GameBoot::MakeEngine({});
        engine::ScopedWallClockFollowing follow(eng->clock(), kNow * 1'000'000);
        auto& m = Start(4, 1800, std::to_string(kNow));
        auto runUntil = [&](double t) {
            while (eng->clock().UnscaledTime() < t) Frame(step);
            Frame(0);  // the countdown sees the clock the last frame reached
        };
        runUntil(1799.2);
        EXPECT_EQ(m.HeartNum(), 4);
        EXPECT_EQ(m.GetTime(), 1) << "one second left after 1799 s";
        runUntil(1800.2);
        EXPECT_EQ(m.HeartNum(), 5) << "the heart after exactly 1800 s";
        EXPECT_EQ(eng->prefs().GetInt("HeartNum"), 5);
    }
}

TEST_F(HeartsTest, StoredValuesOutOfRangeAreBroughtIntoRange) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        int hearts;
        float left;
        std::string stamp;
        int wantHearts;
        float wantLeft;  // after loading
        double wait;     // then this long on the clock
        int laterHearts;
        float laterLeft;
        const char* logged;  // how the log names the bad value; nothing for a value in range
    };
    const std::string now = std::to_string(kNow);
    const Case cases[] = {
        {"too many hearts never grow", 6, 100, now, 5, 100, 7200, 5, 100, "LevelMgr: stored HeartNum 6"},
        {"negative hearts recover", -3, 1800, now, 0, 1800, 1800, 1, 1800, "LevelMgr: stored HeartNum -3"},
        {"a fraction of a second left is due", 3, 0.5f, now, 3, 0.5f, 1, 4, 1799.5f, nullptr},
        {"an endless countdown", 3, inf, now, 3, 1800, 1800, 4, 1800, "LevelMgr: stored RecoverTime inf"},
        {"not a number", 3, nan, now, 3, 1800, 1800, 4, 1800, "LevelMgr: stored RecoverTime"},
        {"a negative countdown starts afresh", 3, -50, now, 3, 0, 1, 3, 1799, "LevelMgr: stored RecoverTime -50"},
        {"no countdown below the maximum starts one", 2, 0, now, 2, 0, 1800, 3, 1800, nullptr},
        {"a countdown longer than the period", 3, 5000, now, 3, 1800, 1, 3, 1799, "LevelMgr: stored RecoverTime 5000"},
        {"a stamp before 1970", 3, 600, std::to_string(-9'999'999'999LL), 3, 600, 1, 3, 599,
         "LevelMgr: stored LastPlayTime -9999999999"},
        {"the earliest stamp there is", 3, 600, std::to_string(std::numeric_limits<int64_t>::min()), 3, 600, 1, 3, 599,
         "LevelMgr: stored LastPlayTime -9223372036854775808"},
        {"a stamp two days ahead", 3, 600, std::to_string(kNow + 2 * kDay), 3, 600, 1, 3, 599, "LevelMgr: stored LastPlayTime"},
        {"a stamp that is not a number", 3, 600, "12abc", 3, 600, 1, 3, 599, "LocalSave: key LastPlayTime holds \"12abc\""},
        // A clock set back an hour: nothing counts until it passes the stamp again.
        {"a stamp an hour ahead", 3, 600, std::to_string(kNow + 3600), 3, 600, 3600, 3, 600, nullptr},
        {"an hour ahead, then passed", 3, 600, std::to_string(kNow + 3600), 3, 600, 3610, 3, 590, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clock->Set(kNow * 1'000'000);
        engine::ScopedLogCapture log;
        auto& m = Start(c.hearts, c.left, c.stamp);
        EXPECT_EQ(m.HeartNum(), c.wantHearts);
        EXPECT_FLOAT_EQ(m.curRecoveryTime(), c.wantLeft);
        if (c.logged)
            EXPECT_TRUE(log.Contains(c.logged)) << "the log names the value";
        else
            EXPECT_FALSE(log.Contains("LevelMgr: stored")) << "a value in range is not an error";
        clock->AddSeconds(c.wait);
        Frame();
        Frame();
        EXPECT_EQ(m.HeartNum(), c.laterHearts);
        EXPECT_FLOAT_EQ(m.curRecoveryTime(), c.laterLeft);
        EXPECT_GE(m.HeartNum(), 0);
        EXPECT_LE(m.HeartNum(), m.maxHeartNum);
    }
}

TEST_F(HeartsTest, AClockSetBackNeverGrantsHearts) {
    auto& m = Start(4, 1800, std::to_string(kNow));
    clock->AddSeconds(600);
    Frame();
    EXPECT_FLOAT_EQ(m.curRecoveryTime(), 1200);
    // Set back an hour, and ten real minutes pass on it: the countdown waits.
    clock->AddSeconds(-3600);
    for (int minute = 0; minute < 10; ++minute) {
        clock->AddSeconds(60);
        Frame();
    }
    EXPECT_FLOAT_EQ(m.curRecoveryTime(), 1200);
    // Put right again: the twenty real minutes count once.
    clock->AddSeconds(3600);
    Frame();
    EXPECT_EQ(m.HeartNum(), 4);
    EXPECT_FLOAT_EQ(m.curRecoveryTime(), 600);
    // Quitting on a clock behind the stamp keeps the stamp.
    clock->AddSeconds(-3600);
    m.StampLastPlayTime();
    EXPECT_EQ(eng->prefs().GetString("LastPlayTime"), std::to_string(kNow + 1200));
    // Set back more than a day: counting goes on from the new time, with nothing granted.
    clock->AddSeconds(-2 * kDay);
    Frame();
    EXPECT_EQ(m.HeartNum(), 4);
    EXPECT_FLOAT_EQ(m.curRecoveryTime(), 600);
    clock->AddSeconds(10);
    Frame();
    EXPECT_FLOAT_EQ(m.curRecoveryTime(), 590);
}

// What the hearts and the countdown are after `t` seconds of recovery from no hearts and a full
// countdown, counted once.
std::pair<int, float> AfterRecovering(int64_t t) {
    int hearts = static_cast<int>(std::min<int64_t>(5, t / 1800));
    float left = hearts >= 5 ? 0.0f : static_cast<float>(1800 - t % 1800);
    return {hearts, left};
}

// Boots the whole game on the save folder (the launcher drives the countdown and each frame's commit).
std::unique_ptr<engine::Engine> BootOn(const std::filesystem::path& dir) {
    BootOptions o;
    o.saveDir = dir;
    auto eng = GameBoot::MakeEngine(std::move(o));
    GameBoot::Start(*eng);
    eng->Step();
    return eng;
}

// A child plays with the wall clock running a minute per frame and is killed at a random moment; a
// second child starts the game on what was stored, some seconds later. The hearts it finds are those
// of the whole time counted once: no second lost with a finished frame, none counted again.
TEST(HeartsKill, AKillAtAnyMomentNeitherLosesNorRecountsRecovery) {
    TempDir dir;
    std::mt19937 rng(2026);
    for (int trial = 0; trial < 24; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        std::filesystem::path save = dir / ("t" + std::to_string(trial));
        std::filesystem::create_directories(save);
        {
            engine::Preferences p(save / GameBoot::kPrefsFile);
            p.SetInt("LEVEL", 5);
            p.SetInt("HeartNum", 0);
            p.SetFloat("RecoverTime", 1800);
            p.SetString("LastPlayTime", std::to_string(kNow));
            std::string guides;
            for (int t = 0; t <= static_cast<int>(GuideAnimType::Mask); ++t)
                guides += enums::ToString(static_cast<GuideAnimType>(t)) + ",";
            p.SetString("FinishGuide", guides);
            p.Flush();
        }
        const int want = 1 + static_cast<int>(rng() % 180);
        const unsigned pause = static_cast<unsigned>(rng() % 500);
        const int last = KillDuringFrames(
            [&](const std::function<void(int)>& finished) {
                engine::ScopedWallClock clock(kNow * 1'000'000);
                engine::ScopedLogCapture quiet;
                auto eng = BootOn(save);
                for (int frame = 1;; ++frame) {
                    clock.AddSeconds(60);
                    eng->Step();
                    finished(frame);
                }
            },
            want, pause);
        ASSERT_GT(last, 0);

        // The restart, in a child of its own so this process never holds the game.
        const int64_t later = 60 * (last + 1) + static_cast<int64_t>(rng() % 700);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            engine::ScopedWallClock clock((kNow + later) * 1'000'000);
            engine::ScopedLogCapture quiet;
            auto eng = BootOn(save);
            float state[2] = {static_cast<float>(LevelMgr::Instance().HeartNum()), LevelMgr::Instance().curRecoveryTime()};
            _exit(write(fds[1], state, sizeof state) == sizeof state ? 0 : 1);
        }
        close(fds[1]);
        float state[2] = {-1, -1};
        ASSERT_EQ(read(fds[0], state, sizeof state), static_cast<ssize_t>(sizeof state));
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        auto [hearts, left] = AfterRecovering(later);
        EXPECT_EQ(static_cast<int>(state[0]), hearts) << "killed after frame " << last << ", restarted " << later << " s in";
        EXPECT_FLOAT_EQ(state[1], left) << "killed after frame " << last << ", restarted " << later << " s in";
    }
}

}  // namespace

namespace {

// The headless runner plays faster than real time; its clock runs with the play, so a wait in a
// script counts for the hearts as the same wait in the window.
TEST(HeartsHeadless, AScriptedWaitCountsForTheHearts) {
    PlayOptions o;
    o.fresh = true;
    o.level = 6;
    o.skipGuides = true;
    std::string error;
    auto s = PlaySession::Boot(o, error);
    ASSERT_TRUE(s) << error;
    auto& m = LevelMgr::Instance();
    m.SetHeartNum(3);
    m.SetCurRecoveryTime(5);
    // Stamps are whole seconds, so the wait is counted to within a second either way.
    s->engine().RunSeconds(3.9);
    EXPECT_EQ(m.HeartNum(), 3);
    s->engine().RunSeconds(2.2);
    EXPECT_EQ(m.HeartNum(), 4);
    EXPECT_GE(m.GetTime(), 1798);
    EXPECT_LE(m.GetTime(), 1800);
    EXPECT_EQ(Scenario(*s).Dump()["hearts"], 4);
}

}  // namespace
