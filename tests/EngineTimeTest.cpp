// The clock, routines and tweens.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/Routine.h"

using engine::Engine;

namespace {

// Each test gets a fresh engine, so the clock and frame count start over, and one routine host
// living in that engine's world. The host pointer owns nothing and is good only while its object
// lives.
class TimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng = std::make_unique<Engine>();
        host = eng->world().CreateObject("Host")->AddComponent<engine::RoutineHost>();
    }
    std::unique_ptr<Engine> eng;
    engine::RoutineHost* host = nullptr;
};

// The arguments are references held across the waits, so what the caller passes must outlive the
// routine. The three log entries mark the start, the first resume and the end.
engine::Routine Recorder(std::vector<std::string>& log, int& frameSeen, Engine& eng) {
    log.push_back("begin");
    co_await engine::NextFrame{};
    frameSeen = static_cast<int>(eng.clock().FrameCount());
    log.push_back("frame");
    co_await engine::WaitSeconds{0.5};
    log.push_back("half");
}

TEST_F(TimeTest, RoutineRunsToItsFirstWaitAtOnceThenAcrossFrames) {
    std::vector<std::string> log;
    int frameSeen = -1;
    eng->Step();  // frame 1
    auto h = host->StartRoutine(Recorder(log, frameSeen, *eng));
    // No step lies between StartRoutine and this check, so the body ran up to its first wait
    // inside the call itself.
    EXPECT_EQ(log, std::vector<std::string>{"begin"});
    eng->Step();  // frame 2
    EXPECT_EQ(frameSeen, 2) << "a one-frame wait ends in the next frame, not the one it began in";
    EXPECT_TRUE(host->IsRunning(h));
    eng->RunFrames(29);  // 29/60 s after the wait began
    EXPECT_EQ(log.size(), 2u);
    // The half-second wait began in frame 2; this is the 30th step since then, and 30/60 s is the
    // full 0.5 s.
    eng->Step();
    EXPECT_EQ(log.back(), "half");
    EXPECT_FALSE(host->IsRunning(h));
}

// Counts before it waits, so starting it already gives 1 and each frame adds one: after two frames
// n is 3.
engine::Routine Counter(int& n) {
    for (;;) {
        ++n;
        co_await engine::NextFrame{};
    }
}

TEST_F(TimeTest, RoutinesStopByHandleRoutineAndName) {
    int a = 0, b = 0, c = 0;
    auto ra = Counter(a);
    auto ha = host->StartRoutine(ra);
    auto rb = Counter(b);
    host->StartRoutine(rb);
    host->StartRoutine(Counter(c), "Tick");
    eng->RunFrames(2);
    EXPECT_EQ(a, 3);
    host->StopRoutine(ha);
    host->StopRoutine(rb);
    host->StopRoutine(std::string("Tick"));
    host->StopRoutine(ha);  // not running any more: nothing happens
    // A routine still running would reach 6 in these three frames.
    eng->RunFrames(3);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(c, 3);
    EXPECT_EQ(host->RunningCount(), 0u);
}

engine::Routine ScaledAndUnscaled(bool& scaledDone, bool& unscaledDone, bool unscaled) {
    if (unscaled) {
        co_await engine::WaitUnscaledSeconds{1.0};
        unscaledDone = true;
    } else {
        co_await engine::WaitSeconds{1.0};
        scaledDone = true;
    }
}

TEST_F(TimeTest, ScaledWaitsStopWithTimeScaleAndUnscaledDoNot) {
    bool s = false, u = false;
    host->StartRoutine(ScaledAndUnscaled(s, u, false));
    host->StartRoutine(ScaledAndUnscaled(s, u, true));
    eng->clock().SetTimeScale(0);
    // Both routines were already waiting when the scale dropped to 0. 61 frames make 61/60 s, one
    // frame more than the 1.0 s waits, so the result does not hang on rounding at the 60th.
    eng->RunFrames(61);
    EXPECT_TRUE(u);
    EXPECT_FALSE(s);
    eng->clock().SetTimeScale(1);
    eng->RunFrames(61);
    EXPECT_TRUE(s);
}

// The throw comes after a wait, so it happens while the engine steps its routines and not inside
// StartRoutine. The step has to catch it, or RunFrames would throw out of the test.
engine::Routine Thrower(int& reached) {
    ++reached;
    co_await engine::NextFrame{};
    throw std::runtime_error("boom");
}

TEST_F(TimeTest, AFailingRoutineIsLoggedAndEnds) {
    engine::ScopedLogCapture log;
    int reached = 0;
    auto h = host->StartRoutine(Thrower(reached), "Thrower");
    eng->RunFrames(2);
    EXPECT_TRUE(log.Contains("routine Thrower failed: boom"));
    EXPECT_FALSE(host->IsRunning(h));
}

TEST_F(TimeTest, RoutinesEndWithTheirHost) {
    int n = 0;
    host->StartRoutine(Counter(n));
    eng->world().Destroy(&host->gameObject());
    eng->RunFrames(3);
    // The 1 comes from the run inside StartRoutine; the object is destroyed before a frame could
    // resume the routine.
    EXPECT_EQ(n, 1);
}

TEST_F(TimeTest, TweenMovesWithEasingAndCompletesOnce) {
    auto* o = eng->world().CreateObject("O");
    int completed = 0;
    engine::TweenOptions opt;
    opt.ease = engine::Ease::Linear;
    opt.onComplete = [&] { ++completed; };
    eng->tweens().Move(o, {6, 0, 0}, 1.0, opt);
    // 30 frames are half of the 1.0 s tween, and on the linear curve half of the way from 0 to 6
    // is 3.
    eng->RunFrames(30);
    EXPECT_NEAR(o->transform().localPosition().x, 3.0f, 1e-3f);
    // That makes 70 frames, ten past the end: the position has to rest on the target and the
    // call-back must not come again.
    eng->RunFrames(40);
    EXPECT_FLOAT_EQ(o->transform().localPosition().x, 6.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(eng->tweens().ActiveCount(), 0u);
}

TEST_F(TimeTest, KillStopsWithOrWithoutCompleting) {
    auto* o = eng->world().CreateObject("O");
    int completed = 0;
    engine::TweenOptions opt;
    opt.onComplete = [&] { ++completed; };
    auto h = eng->tweens().Scale(o, {3, 3, 3}, 1.0, opt);
    eng->RunFrames(10);
    // Read instead of computed, since the options leave the curve at its default; after the kill
    // the scale has to stay here.
    float mid = o->transform().localScale().x;
    eng->tweens().Kill(h);
    eng->RunFrames(60);
    EXPECT_FLOAT_EQ(o->transform().localScale().x, mid);
    EXPECT_EQ(completed, 0);
    auto h2 = eng->tweens().Scale(o, {5, 5, 5}, 1.0, opt);
    // With true, the kill sets the target scale and calls onComplete before it returns: no step
    // runs before the checks.
    eng->tweens().Kill(h2, true);
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 5.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TimeTest, UnscaledTweenRunsWhileTimeIsStopped) {
    float scaled = 0, unscaled = 0;
    engine::TweenOptions u;
    u.unscaled = true;
    u.ease = engine::Ease::Linear;
    eng->tweens().Value(0, 1, 0.5, [&](float v) { unscaled = v; }, u);
    eng->tweens().Value(0, 1, 0.5, [&](float v) { scaled = v; });
    eng->clock().SetTimeScale(0);
    eng->RunFrames(40);
    EXPECT_FLOAT_EQ(unscaled, 1.0f);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
}

TEST_F(TimeTest, TweenOfADestroyedObjectEndsQuietly) {
    auto* o = eng->world().CreateObject("O");
    int completed = 0;
    engine::TweenOptions opt;
    opt.onComplete = [&] { ++completed; };
    eng->tweens().Move(o, {1, 1, 1}, 0.5, opt);
    eng->RunFrames(5);
    eng->world().Destroy(o);
    // The tween had 25 of its 30 frames left, so these 60 would have completed it had it outlived
    // its object.
    eng->RunFrames(60);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(eng->tweens().ActiveCount(), 0u);
}

TEST_F(TimeTest, PathIsFollowedAtAnEvenSpeed) {
    auto* o = eng->world().CreateObject("O");
    engine::TweenOptions opt;
    opt.ease = engine::Ease::Linear;
    // Lengths 1 and 3: at a quarter of the time the object has just turned the corner.
    eng->tweens().Path(o, {{0, 0, 0}, {1, 0, 0}, {1, 0, 3}}, 1.0, opt);
    eng->RunFrames(15);
    EXPECT_NEAR(o->transform().localPosition().x, 1.0f, 1e-3f);
    EXPECT_NEAR(o->transform().localPosition().z, 0.0f, 1e-3f);
    eng->RunFrames(30);
    // 45 frames are 0.75 of the time and so 3 of the 4 units: 1 along x, then 2 along z. Sharing
    // the time equally between the two legs would give 1.5 here.
    EXPECT_NEAR(o->transform().localPosition().z, 2.0f, 1e-3f);
}

TEST(Easing, EndsAreFixedForEveryCurve) {
    using engine::Ease;
    for (Ease e : {Ease::Linear, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InQuad, Ease::OutQuad,
                   Ease::InOutQuad, Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InBack, Ease::OutBack,
                   Ease::InOutBack, Ease::InElastic, Ease::OutElastic, Ease::InBounce, Ease::OutBounce}) {
        EXPECT_NEAR(engine::Evaluate(e, 0.0f), 0.0f, 1e-5f) << static_cast<int>(e);
        EXPECT_NEAR(engine::Evaluate(e, 1.0f), 1.0f, 1e-5f) << static_cast<int>(e);
    }
    // With the ends fixed, the curves differ in between: an ease-out is ahead of the time at the
    // middle, an ease-in behind it.
    EXPECT_GT(engine::Evaluate(Ease::OutQuad, 0.5f), 0.5f);
    EXPECT_LT(engine::Evaluate(Ease::InQuad, 0.5f), 0.5f);
    EXPECT_GT(engine::Evaluate(Ease::OutBack, 0.7f), 1.0f) << "OutBack overshoots";
}

TEST(Input, QueuedEventsBecomeTheNextFramesEventsAndNoneAreLost) {
    engine::Input in;
    in.Push(engine::PointerEvent{0, engine::PointerPhase::Down, {10, 20}});
    in.Push(engine::PointerEvent{0, engine::PointerPhase::Up, {12, 20}});
    in.Push(engine::PointerEvent{1, engine::PointerPhase::Down, {50, 60}});
    EXPECT_TRUE(in.PointerEvents().empty());
    in.BeginFrame();
    ASSERT_EQ(in.PointerEvents().size(), 3u);
    // Pointer 0 went down and up before this frame began, yet it counts as a touch for this one
    // frame, beside pointer 1, which is still held.
    EXPECT_EQ(in.TouchCount(), 2);
    in.BeginFrame();
    EXPECT_TRUE(in.PointerEvents().empty());
    EXPECT_EQ(in.TouchCount(), 1) << "the ended touch is gone, the held one stays";
}

}  // namespace
