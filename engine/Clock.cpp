#include "engine/Clock.h"

#include <chrono>

namespace engine {
namespace {
WallClock::Source& CurrentSource() {
    static WallClock::Source source;
    return source;
}
}  // namespace

void Clock::Advance(double unscaledSeconds) {
    if (unscaledSeconds < 0) unscaledSeconds = 0;
    unscaledDeltaTime_ = unscaledSeconds;
    deltaTime_ = unscaledSeconds * timeScale_;
    unscaledTime_ += unscaledDeltaTime_;
    time_ += deltaTime_;
    ++frameCount_;
}

int64_t WallClock::NowMicros() {
    auto& source = CurrentSource();
    if (source) return source();
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

void WallClock::SetSource(Source source) { CurrentSource() = std::move(source); }

ScopedWallClock::ScopedWallClock(int64_t micros) : now_(std::make_shared<int64_t>(micros)) {
    auto now = now_;
    WallClock::SetSource([now] { return *now; });
}

ScopedWallClock::~ScopedWallClock() { WallClock::SetSource({}); }

}  // namespace engine
