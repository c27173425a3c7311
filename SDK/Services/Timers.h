#pragma once
// Delayed call-backs of the stand-in services, counted in real (unscaled) seconds by the frame loop.
#include <functional>
#include <vector>

#include "engine/Singletons.h"

namespace QuibGames::Bundles::Services {

class ServiceTimers {
public:
    static ServiceTimers& Instance() {
        return engine::SessionLocal<ServiceTimers>();
    }
    void After(double seconds, std::function<void()> fn) { timers_.push_back({seconds, std::move(fn)}); }
    // The three lists trade places and keep their room, so a step allocates nothing.
    void Step(double unscaledSeconds) {
        stepping_.clear();
        stepping_.swap(timers_);
        kept_.clear();
        for (auto& t : stepping_) {
            t.left -= unscaledSeconds;
            if (t.left <= 1e-9)
                t.fn();
            else
                kept_.push_back(std::move(t));
        }
        // Timers added by the call-backs join the ones still waiting.
        for (auto& t : timers_) kept_.push_back(std::move(t));
        timers_.clear();
        timers_.swap(kept_);
        stepping_.clear();
    }
    size_t Count() const { return timers_.size(); }
    void Clear() { timers_.clear(); }

private:
    struct Timer {
        double left;
        std::function<void()> fn;
    };
    std::vector<Timer> timers_;
    std::vector<Timer> stepping_;  // the timers of the step under way
    std::vector<Timer> kept_;      // those of them still waiting
};

}  // namespace QuibGames::Bundles::Services
