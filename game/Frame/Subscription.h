#pragma once
// A handler's listening on a bus, ended when the subscription goes: held as a member, it takes the
// handler off the bus when its owner is destroyed, when reset, or when another is moved into it.
// Movable, not copyable. Ending one is safe at any time, during a send too; one that outlives the bus
// (or the bus's lists) ends without doing anything.
#include <memory>
#include <utility>

template <typename Bus>
class BusSubscription {
public:
    BusSubscription() = default;
    explicit BusSubscription(std::weak_ptr<typename Bus::Hold> hold) : hold_(std::move(hold)) {}
    ~BusSubscription() { Reset(); }

    BusSubscription(const BusSubscription&) = delete;
    BusSubscription& operator=(const BusSubscription&) = delete;
    BusSubscription(BusSubscription&& other) noexcept : hold_(std::exchange(other.hold_, {})) {}
    // The one moved in is taken before this one ends, so listening again to the same handler keeps
    // its place on the bus.
    BusSubscription& operator=(BusSubscription&& other) noexcept {
        if (this != &other) {
            auto taken = std::exchange(other.hold_, {});
            Reset();
            hold_ = std::move(taken);
        }
        return *this;
    }

    // Stops listening now; nothing when it is not listening.
    void Reset() {
        if (auto hold = std::exchange(hold_, {}).lock()) Bus::Instance().BaseEndListen(hold);
    }
    // Whether the handler is on the bus through this subscription.
    bool Active() const {
        auto hold = hold_.lock();
        return hold && hold->live;
    }

private:
    std::weak_ptr<typename Bus::Hold> hold_;
};
