#pragma once
// Routines: C++20 coroutines that run across frames on a host.
//   engine::Routine Blink() { for (;;) { ...; co_await engine::WaitSeconds{0.5}; } }
// A routine runs at once up to its first wait when it is started; a wait ends at the earliest in the
// next frame. Copies of a Routine refer to the same running coroutine.
#if __has_include(<coroutine>)
#include <coroutine>
#else
// The browser's C++ library (libc++ 14 in Debian's emscripten) still keeps coroutines under experimental.
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {

class Clock;

enum class WaitKind { None, Frame, Seconds, UnscaledSeconds };

struct WaitSeconds {
    double seconds;
};
struct WaitUnscaledSeconds {
    double seconds;
};
struct NextFrame {};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct State {
        Handle handle;
        WaitKind wait = WaitKind::None;
        double amount = 0;
        std::string failure;  // what a routine that threw said
        ~State() {
            if (handle) handle.destroy();
        }
    };

    struct promise_type {
        std::weak_ptr<State> state;
        WaitKind wait = WaitKind::None;
        double amount = 0;
        std::exception_ptr error;

        Routine get_return_object() {
            auto s = std::make_shared<State>();
            s->handle = Handle::from_promise(*this);
            state = s;
            return Routine(s);
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        template <typename W>
        struct Awaiter {
            promise_type& p;
            WaitKind kind;
            double amount;
            bool await_ready() const noexcept { return false; }
            void await_suspend(Handle) noexcept {
                p.wait = kind;
                p.amount = amount;
            }
            void await_resume() const noexcept {}
        };
        Awaiter<WaitSeconds> await_transform(WaitSeconds w) { return {*this, WaitKind::Seconds, w.seconds}; }
        Awaiter<WaitUnscaledSeconds> await_transform(WaitUnscaledSeconds w) {
            return {*this, WaitKind::UnscaledSeconds, w.seconds};
        }
        Awaiter<NextFrame> await_transform(NextFrame) { return {*this, WaitKind::Frame, 0}; }
    };

    Routine() = default;
    bool valid() const { return state_ != nullptr; }
    bool done() const { return !state_ || !state_->handle || state_->handle.done(); }
    const void* identity() const { return state_.get(); }

private:
    friend class RoutineHost;
    explicit Routine(std::shared_ptr<State> s) : state_(std::move(s)) {}
    std::shared_ptr<State> state_;
};

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// Runs routines across frames; the engine steps every active host after the behaviours' updates.
class RoutineHost : public Behaviour {
public:
    // Runs the routine up to its first wait; a routine that ends at once still gets a handle.
    RoutineHandle StartRoutine(Routine routine, std::string name = {});
    // Stopping a routine that is not running does nothing.
    void StopRoutine(RoutineHandle handle);
    void StopRoutine(const Routine& routine);
    void StopRoutine(const std::string& name);
    void StopAllRoutines();
    bool IsRunning(RoutineHandle handle) const;
    size_t RunningCount() const;

    // Resumes the routines whose wait is over.
    void StepRoutines(const Clock& clock);

    void OnDestroy() override { StopAllRoutines(); }
    ~RoutineHost() override;

private:
    struct Entry {
        uint64_t id;
        std::string name;
        std::shared_ptr<Routine::State> state;
        double deadline = 0;
        int64_t suspendedFrame = 0;
        bool stopped = false;
    };
    // Resumes once; returns false when the routine finished (or failed).
    bool Resume(Entry& e);
    void Arm(Entry& e);

    std::vector<std::shared_ptr<Entry>> entries_;
    bool listed_ = false;  // with the world, which steps it
    const Clock* clock_ = nullptr;
    int64_t frame_ = 0;
    double now_ = 0, nowUnscaled_ = 0;
};

}  // namespace engine
