#pragma once
// Call-backs from other threads wait here until the frame loop runs them on the main thread.
#include <functional>
#include <mutex>
#include <vector>

namespace QuibGames::Bundles::Services {

class MainThreadQueue {
public:
    static MainThreadQueue& Instance() {
        static MainThreadQueue q;
        return q;
    }
    void Post(std::function<void()> fn) {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(fn));
    }
    // Runs what was posted before this call; posts made while running wait for the next call.
    void Drain() {
        std::vector<std::function<void()>> now;
        {
            std::lock_guard lock(mutex_);
            now.swap(pending_);
        }
        for (auto& fn : now)
            if (fn) fn();
    }
    size_t Pending() {
        std::lock_guard lock(mutex_);
        return pending_.size();
    }

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace QuibGames::Bundles::Services
