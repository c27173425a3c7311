/*
 * Advances the logic clock and answers the wall-clock time from one source and one shift shared by
 * the whole process. NowMicros adds the shift to whichever source is set. The scoped clocks
 * install a source and put the earlier one back when destroyed, so they must end in the reverse
 * order of their creation.
 */
#include "engine/Clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

namespace engine {
namespace {
WallClock::Source& CurrentSource() {
    static WallClock::Source source;
    return source;
}
int64_t& CurrentShift() {
    static int64_t shift = 0;
    return shift;
}
}  // namespace

void Clock::Advance(double unscaledSeconds) {
    // A negative step counts as zero, so neither time runs backwards, though the frame is still
    // counted.
    if (unscaledSeconds < 0) unscaledSeconds = 0;
    unscaledDeltaTime_ = unscaledSeconds;
    deltaTime_ = unscaledSeconds * timeScale_;
    unscaledTime_ += unscaledDeltaTime_;
    time_ += deltaTime_;
    ++frameCount_;
}

int64_t WallClock::NowMicros() {
    auto& source = CurrentSource();
    if (source) return source() + CurrentShift();
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count() + CurrentShift();
}

void WallClock::Shift(int64_t micros) {
    // A century either way at most, however many moves add up: the sum never overflows, and dates
    // stay within what the game writes and reads back.
    constexpr int64_t kMost = 100LL * 366 * 86400 * 1000000;
    int64_t& shift = CurrentShift();
    // Clamping the step before adding keeps the sum within two centuries, about 6.3e15
    // microseconds, far inside int64_t. Two moves of 60 years end at the 100-year limit.
    const int64_t step = std::clamp(micros, -kMost, kMost);
    shift = std::clamp(shift + step, -kMost, kMost);
}
int64_t WallClock::Shifted() { return CurrentShift(); }
void WallClock::ResetShift() { CurrentShift() = 0; }

WallClock::Source WallClock::SetSource(Source source) { return std::exchange(CurrentSource(), std::move(source)); }

ScopedWallClock::ScopedWallClock(int64_t micros) : now_(std::make_shared<int64_t>(micros)) {
    // The source shares ownership of the value, so Set and AddSeconds show in the next reading.
    auto now = now_;
    previous_ = WallClock::SetSource([now] { return *now; });
}

ScopedWallClock::~ScopedWallClock() { WallClock::SetSource(std::move(previous_)); }

// The source keeps a reference to the clock, which must outlive it. Only time elapsed since
// construction counts: 1.5 unscaled seconds later it reads startMicros + 1500000.
ScopedWallClockFollowing::ScopedWallClockFollowing(const Clock& clock, int64_t startMicros) {
    const double start = clock.UnscaledTime();
    previous_ = WallClock::SetSource([&clock, start, startMicros] {
        return startMicros + std::llround((clock.UnscaledTime() - start) * 1e6);
    });
}

ScopedWallClockFollowing::~ScopedWallClockFollowing() { WallClock::SetSource(std::move(previous_)); }

}  // namespace engine
