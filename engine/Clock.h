#pragma once
// The game clock: scaled and unscaled time advanced in fixed logical steps, plus the wall clock
// (real date and time) behind one replaceable source so tests can set it.
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class Clock {
public:
    static constexpr double kFixedStep = 1.0 / 60.0;

    // Advances by one frame of the given real duration (the time scale applies to scaled time).
    void Advance(double unscaledSeconds);

    double Time() const { return time_; }                      // scaled seconds since start
    double UnscaledTime() const { return unscaledTime_; }      // real seconds since start
    double DeltaTime() const { return deltaTime_; }            // scaled length of this frame
    double UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    double TimeScale() const { return timeScale_; }
    void SetTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }
    int64_t FrameCount() const { return frameCount_; }

private:
    double time_ = 0;
    double unscaledTime_ = 0;
    double deltaTime_ = 0;
    double unscaledDeltaTime_ = 0;
    double timeScale_ = 1;
    int64_t frameCount_ = 0;
};

// Wall-clock time in microseconds since 1970-01-01 00:00:00 UTC.
class WallClock {
public:
    using Source = std::function<int64_t()>;
    static int64_t NowMicros();
    // Replaces the source and gives back the one it replaced; an empty function is the system clock.
    static Source SetSource(Source source);
    // Moves the clock, whatever its source, by the given microseconds (a scripted change of the
    // device's date); the moves add up until ResetShift, to a century either way at most.
    static void Shift(int64_t micros);
    static int64_t Shifted();
    static void ResetShift();
};

// For the lifetime of the object the wall clock runs with a logic clock, from a start time: where
// frames run faster than real time (the headless runner, tests), a wait of the game's seconds is a
// wait of the clock's seconds.
class ScopedWallClockFollowing {
public:
    ScopedWallClockFollowing(const Clock& clock, int64_t startMicros);
    ~ScopedWallClockFollowing();
    ScopedWallClockFollowing(const ScopedWallClockFollowing&) = delete;
    ScopedWallClockFollowing& operator=(const ScopedWallClockFollowing&) = delete;

private:
    WallClock::Source previous_;
};

// Sets a fixed wall-clock time for the lifetime of the object (tests).
class ScopedWallClock {
public:
    explicit ScopedWallClock(int64_t micros);
    ~ScopedWallClock();
    ScopedWallClock(const ScopedWallClock&) = delete;
    ScopedWallClock& operator=(const ScopedWallClock&) = delete;
    void Set(int64_t micros) { *now_ = micros; }
    void AddSeconds(double s) { *now_ += static_cast<int64_t>(s * 1e6); }

private:
    std::shared_ptr<int64_t> now_;
    WallClock::Source previous_;
};

}  // namespace engine
