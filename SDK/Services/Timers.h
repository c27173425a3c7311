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
    void Step(double unscaledSeconds) {
        auto now = std::move(timers_);
        timers_.clear();
        std::vector<Timer> keep;
        for (auto& t : now) {
            t.left -= unscaledSeconds;
            if (t.left <= 1e-9)
                t.fn();
            else
                keep.push_back(std::move(t));
        }
        // Timers added by the call-backs join the ones still waiting.
        for (auto& t : timers_) keep.push_back(std::move(t));
        timers_ = std::move(keep);
    }
    size_t Count() const { return timers_.size(); }
    void Clear() { timers_.clear(); }

private:
    struct Timer {
        double left;
        std::function<void()> fn;
    };
    std::vector<Timer> timers_;
};

}  // namespace QuibGames::Bundles::Services
