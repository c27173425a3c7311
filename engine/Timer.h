#pragma once
// Waits held as members: a Timeout calls back once after a duration, an Interval every period.
//   class Banner { engine::Timeout hide_{engine::TimeKind::Real}; ... hide_.Start(3, [this] { Hide(); }); };
// A timer is stepped by the engine's frame, after the routines and before the tweens, on the game's
// scaled time (stopped while the game is paused) or on real time, chosen when it is made. Its
// destructor stops it, so a call-back never outlives the object that holds the timer. Sequences of
// waits and actions stay routines; a timer is for one wait, or one beat.
//
// Counting: a wait runs from the clock's time when it starts (the time of the frame it starts in) and
// is over in the first timers' step at which the clock has reached its end, to within a nanosecond
// (so 30 steps of 1/60 s make half a second): a timer ends in the same frame as a routine's wait of
// the same length started at the same moment. A wait ends at the earliest in the next step.
#include <cstddef>
#include <functional>
#include <list>
#include <vector>

namespace engine {

class Clock;

enum class TimeKind {
    Game,  // scaled: slowed, sped up and paused with the game
    Real,  // unscaled: runs on while the game is paused (a window's own countdown, an ad's length)
};

class TimerList;

// What a Timeout and an Interval share: the registration with the engine's list and the time counted.
class TimerBase {
public:
    using Callback = std::function<void()>;

    TimerBase(const TimerBase&) = delete;
    TimerBase& operator=(const TimerBase&) = delete;

    // Stopping a timer that does not run does nothing.
    void Stop();
    bool Running() const { return list_ != nullptr; }
    TimeKind Kind() const { return kind_; }
    // The duration or period last given to Start.
    double Duration() const { return duration_; }

protected:
    explicit TimerBase(TimeKind kind) : kind_(kind) {}
    ~TimerBase();
    // Registers with the current engine's list, counting from the clock's time now. Without an
    // engine the timer logs an error and does not run.
    void Arm(double seconds, Callback callback);
    // Called by the list in each step with the clock's time of the timer's kind.
    virtual void Advance(double now) = 0;
    double Left() const;

    TimeKind kind_;
    double duration_ = 0;
    double deadline_ = 0;  // on the clock of the timer's kind
    Callback callback_;
    TimerList* list_ = nullptr;

private:
    friend class TimerList;
};

class Timeout : public TimerBase {
public:
    explicit Timeout(TimeKind kind = TimeKind::Game) : TimerBase(kind) {}
    // Calls back once, seconds from now (a duration of 0 or less: in the next timers' step). Starting
    // a running timeout starts it again with the new duration and call-back.
    void Start(double seconds, Callback callback);
    // Starts again from nothing with the last duration and call-back; after a Stop too.
    void Restart();
    // Seconds left before the call-back; 0 when not running.
    double Remaining() const;

private:
    void Advance(double now) override;
};

// Calls back every period. A step longer than the period (a stall, a long frame) calls back once and
// drops the periods it missed, keeping the beat: a game that hitches gets one beat late, never a
// burst of them.
class Interval : public TimerBase {
public:
    explicit Interval(TimeKind kind = TimeKind::Game) : TimerBase(kind) {}
    // A period of 0 or less is refused with a logged error (it would call back every frame for ever).
    void Start(double period, Callback callback);
    void Restart();
    // Seconds left before the next call-back; 0 when not running.
    double Remaining() const;
    // How many times it has called back since the last Start or Restart.
    int Fired() const { return fired_; }

private:
    void Advance(double now) override;
    int fired_ = 0;
};

// Any number of one-off waits for a holder that starts them faster than they end (a service
// answering each request after a latency): each After is a Timeout of its own, and all of them
// stop when the set goes or StopAll is called.
class TimeoutSet {
public:
    explicit TimeoutSet(TimeKind kind = TimeKind::Game) : kind_(kind) {}
    void After(double seconds, TimerBase::Callback callback);
    void StopAll() { waits_.clear(); }
    size_t Running() const;

private:
    TimeKind kind_;
    std::list<Timeout> waits_;  // a list: a running timeout never moves
};

// The engine's running timers, stepped once a frame. Timers started during a step wait for the next.
class TimerList {
public:
    explicit TimerList(const Clock& clock) : clock_(clock) {}
    ~TimerList();
    TimerList(const TimerList&) = delete;
    TimerList& operator=(const TimerList&) = delete;

    void Step();
    // The clock's time of a timer's kind.
    double Now(TimeKind kind) const;
    // Stops every timer (the engine going away).
    void StopAll();
    size_t Count() const;

private:
    friend class TimerBase;
    void Add(TimerBase* timer);
    void Remove(TimerBase* timer);

    const Clock& clock_;
    std::vector<TimerBase*> timers_;
    std::vector<TimerBase*> added_;
    bool stepping_ = false;
};

}  // namespace engine
