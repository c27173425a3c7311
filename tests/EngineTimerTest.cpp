// Timeouts and intervals: the engine's one way to wait for a duration.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/Routine.h"
#include "engine/Timer.h"

using engine::Engine;
using engine::Interval;
using engine::TimeKind;
using engine::Timeout;

namespace {

// The timers take no engine argument, so the fixture's engine has to exist before a test starts
// one. Timers local to a test body are destroyed before that engine, except where a test resets it
// itself.
class TimerTest : public ::testing::Test {
protected:
    void SetUp() override { eng = std::make_unique<Engine>(); }
    std::unique_ptr<Engine> eng;
};

TEST_F(TimerTest, TimeoutCallsBackOnceWhenItsDurationHasPassed) {
    int fired = 0;
    Timeout t;
    t.Start(0.5, [&] { ++fired; });
    EXPECT_TRUE(t.Running());
    eng->RunFrames(29);
    EXPECT_EQ(fired, 0);
    // 29 of the 30 steps are done, which leaves one step of 1/60 s.
    EXPECT_NEAR(t.Remaining(), 1.0 / 60.0, 1e-9);
    eng->Step();  // 30 steps of 1/60 s
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(t.Running());
    EXPECT_EQ(t.Remaining(), 0);
    eng->RunFrames(60);
    EXPECT_EQ(fired, 1) << "a timeout calls back once";
}

TEST_F(TimerTest, RestartCountsFromNothingAndStopCancels) {
    int fired = 0;
    Timeout t;
    t.Start(0.5, [&] { ++fired; });
    eng->RunFrames(20);
    t.Restart();
    // 49 frames have now passed since the first Start, well over the 30 it asked for, so a restart
    // that kept the old progress would have fired.
    eng->RunFrames(29);
    EXPECT_EQ(fired, 0) << "a restart begins the wait again";
    eng->Step();
    EXPECT_EQ(fired, 1);

    // Adding 10 tells this call-back from the first: fired is 11 only if each has run once.
    t.Start(0.5, [&] { fired += 10; });
    eng->RunFrames(10);
    t.Stop();
    EXPECT_FALSE(t.Running());
    eng->RunFrames(60);
    EXPECT_EQ(fired, 1) << "a stopped timeout never calls back";
    t.Restart();
    eng->RunFrames(30);
    EXPECT_EQ(fired, 11) << "a restart after a stop waits the last duration with the last call-back";
}

TEST_F(TimerTest, StartingARunningTimeoutReplacesItsWait) {
    std::vector<int> calls;
    Timeout t;
    t.Start(1.0, [&] { calls.push_back(1); });
    eng->RunFrames(30);
    t.Start(0.25, [&] { calls.push_back(2); });
    // Long enough for both: the new wait needs 15 frames and the replaced one had 30 left, so a
    // surviving first call-back would show up as a 1.
    eng->RunFrames(60);
    EXPECT_EQ(calls, std::vector<int>{2});
}

TEST_F(TimerTest, AnOwnerDestroyedBeforeTheEndTakesItsTimerWithIt) {
    struct Owner {
        int* fired = nullptr;
        Timeout wait;
        Interval beat;
    };
    int fired = 0;
    auto owner = std::make_unique<Owner>();
    owner->fired = &fired;
    // The call-backs hold a bare pointer to the owner, which is sound only because destroying the
    // owner destroys its timers, and with them the pending calls. The count itself lives outside
    // the owner so it can be read afterwards.
    owner->wait.Start(0.5, [o = owner.get()] { ++*o->fired; });
    owner->beat.Start(0.1, [o = owner.get()] { ++*o->fired; });
    // Three frames are 0.05 s, short of the first beat at 0.1 s, so nothing has fired when the
    // owner goes.
    eng->RunFrames(3);
    owner.reset();
    EXPECT_EQ(eng->timers().Count(), 0u);
    eng->RunFrames(60);
    EXPECT_EQ(fired, 0);
}

TEST_F(TimerTest, ACallBackMayDestroyItsOwnerOrStartItsTimerAgain) {
    struct Owner {
        Timeout wait;
    };
    auto owner = std::make_unique<Owner>();
    int fired = 0;
    owner->wait.Start(0.1, [&] {
        ++fired;
        // This destroys the Timeout in the middle of its own call, so the timer list has to cope
        // with an entry that vanishes while being served.
        owner.reset();
    });
    eng->RunFrames(10);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(owner, nullptr);

    Timeout again;
    int rounds = 0;
    // A named std::function, since the call-back has to pass itself to Start again. Rounds 1 and 2
    // restart the timer and round 3 does not, so a one-shot timer fires three times.
    std::function<void()> round = [&] {
        if (++rounds < 3) again.Start(0.1, round);
    };
    again.Start(0.1, round);
    eng->RunFrames(60);
    EXPECT_EQ(rounds, 3);
}

TEST_F(TimerTest, GameTimeStopsWithThePausedGameAndRealTimeRunsOn) {
    int game = 0, real = 0;
    Timeout onGame(TimeKind::Game), onReal(TimeKind::Real);
    onGame.Start(0.5, [&] { ++game; });
    onReal.Start(0.5, [&] { ++real; });
    eng->clock().SetTimeScale(0);
    eng->RunFrames(60);
    EXPECT_EQ(game, 0) << "paused";
    EXPECT_EQ(real, 1);
    eng->clock().SetTimeScale(2);
    // At twice the speed a frame adds 1/30 s of game time: 14 frames give 0.467 s, and the 15th
    // reaches 0.5 s. The paused frames added nothing.
    eng->RunFrames(14);
    EXPECT_EQ(game, 0);
    eng->RunFrames(1);  // 15 steps at twice the speed
    EXPECT_EQ(game, 1);
}

TEST_F(TimerTest, IntervalBeatsEveryPeriodAndALongStepGivesOneBeatNotABurst) {
    int beats = 0;
    Interval beat(TimeKind::Real);
    beat.Start(0.25, [&] { ++beats; });
    eng->RunFrames(60);
    EXPECT_EQ(beats, 4);
    // The clock goes from 1.0 s to 2.1 s, over the beats due at 1.25, 1.5, 1.75 and 2.0. They
    // become one call, and the next beat stays due at 2.25, which is 0.15 s or nine frames away.
    eng->Step(1.1);  // a stall of four periods and a bit
    EXPECT_EQ(beats, 5) << "one call for the stall";
    EXPECT_NEAR(beat.Remaining(), 0.15, 1e-6) << "the beat keeps its phase";
    eng->RunFrames(9);
    EXPECT_EQ(beats, 6);
    // Fired counts the calls made, not the periods passed, which would be 9 by now.
    EXPECT_EQ(beat.Fired(), 6);
    beat.Stop();
    eng->RunFrames(60);
    EXPECT_EQ(beats, 6);
}

TEST_F(TimerTest, AnIntervalWithoutAPeriodIsRefused) {
    int beats = 0;
    Interval beat;
    beat.Start(0, [&] { ++beats; });
    EXPECT_FALSE(beat.Running());
    eng->RunFrames(5);
    EXPECT_EQ(beats, 0);
}

TEST_F(TimerTest, AWaitStartedInAFrameEndsWithARoutinesWaitStartedThere) {
    // Started from a behaviour's update, both end in the same frame.
    struct Starter : engine::RoutineHost {
        Timeout wait;
        int64_t timerFrame = -1, routineFrame = -1;
        bool begun = false;
        engine::Routine Wait() {
            co_await engine::WaitSeconds{0.5};
            routineFrame = engine::Engine::Get().clock().FrameCount();
        }
        void Update() override {
            // Update runs every frame; without this flag each one would start the timer over and
            // add another routine.
            if (begun) return;
            begun = true;
            wait.Start(0.5, [this] { timerFrame = engine::Engine::Get().clock().FrameCount(); });
            StartRoutine(Wait());
        }
    };
    auto* s = eng->world().CreateObject("Starter")->AddComponent<Starter>();
    eng->RunFrames(60);
    // Both frame numbers begin at -1, so without this check two waits that had not ended would
    // compare as equal.
    ASSERT_GT(s->routineFrame, 0);
    EXPECT_EQ(s->timerFrame, s->routineFrame);
}

TEST_F(TimerTest, ATimerOutlivingItsEngineIsLeftStopped) {
    Timeout t;
    int fired = 0;
    t.Start(0.5, [&] { ++fired; });
    eng.reset();
    EXPECT_FALSE(t.Running());
    // A second engine shows that the old wait is not carried over: its 60 frames are twice what
    // the timer asked for.
    eng = std::make_unique<Engine>();
    eng->RunFrames(60);
    EXPECT_EQ(fired, 0);
}

}  // namespace
