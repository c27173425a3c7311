#include "engine/Timer.h"

#include <algorithm>
#include <cmath>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

namespace {
// A wait is over within a nanosecond of its end: sums of frame steps fall just short of round figures.
constexpr double kSlack = 1e-9;
}  // namespace

TimerBase::~TimerBase() { Stop(); }

void TimerBase::Stop() {
    if (list_) list_->Remove(this);
}

void TimerBase::Arm(double seconds, Callback callback) {
    Stop();
    duration_ = seconds;
    callback_ = std::move(callback);
    Engine* eng = Engine::TryGet();
    if (!eng) {
        Log::Error("a timer was started with no engine running; it will not call back");
        return;
    }
    deadline_ = eng->timers().Now(kind_) + seconds;
    eng->timers().Add(this);
}

double TimerBase::Left() const { return list_ ? std::max(0.0, deadline_ - list_->Now(kind_)) : 0.0; }

void Timeout::Start(double seconds, Callback callback) { Arm(seconds, std::move(callback)); }

void Timeout::Restart() { Arm(duration_, callback_); }

double Timeout::Remaining() const { return Left(); }

void Timeout::Advance(double now) {
    if (now + kSlack < deadline_) return;
    Stop();
    // A copy: the call-back may start this timeout again with another call-back, or destroy its owner.
    Callback call = callback_;
    if (call) call();
}

void Interval::Start(double period, Callback callback) {
    if (!(period > 0)) {
        Stop();
        Log::Error("an interval needs a period above 0 seconds");
        return;
    }
    fired_ = 0;
    Arm(period, std::move(callback));
}

void Interval::Restart() {
    if (duration_ > 0) Start(duration_, callback_);
}

double Interval::Remaining() const { return Left(); }

void Interval::Advance(double now) {
    double behind = now + kSlack - deadline_;
    if (behind < 0) return;
    // Once, whatever the step: the periods missed are dropped and the beat kept.
    deadline_ += (std::floor(behind / duration_) + 1) * duration_;
    ++fired_;
    Callback call = callback_;
    if (call) call();
}

void TimeoutSet::After(double seconds, TimerBase::Callback callback) {
    // The ended ones go first (one of them may be calling back now: its call-back is a copy, and it
    // touches nothing of itself after the call).
    waits_.remove_if([](const Timeout& t) { return !t.Running(); });
    waits_.emplace_back(kind_).Start(seconds, std::move(callback));
}

size_t TimeoutSet::Running() const {
    size_t n = 0;
    for (auto& t : waits_) n += t.Running() ? 1 : 0;
    return n;
}

TimerList::~TimerList() { StopAll(); }

void TimerList::Add(TimerBase* timer) {
    timer->list_ = this;
    (stepping_ ? added_ : timers_).push_back(timer);
}

void TimerList::Remove(TimerBase* timer) {
    timer->list_ = nullptr;
    // During a step the slot is emptied, not erased: the walk goes on by index.
    for (auto* list : {&timers_, &added_}) {
        auto it = std::find(list->begin(), list->end(), timer);
        if (it == list->end()) continue;
        if (stepping_ && list == &timers_)
            *it = nullptr;
        else
            list->erase(it);
        return;
    }
}

double TimerList::Now(TimeKind kind) const { return kind == TimeKind::Real ? clock_.UnscaledTime() : clock_.Time(); }

void TimerList::Step() {
    stepping_ = true;
    const double game = clock_.Time(), real = clock_.UnscaledTime();
    for (size_t i = 0; i < timers_.size(); ++i) {
        TimerBase* t = timers_[i];
        if (t) t->Advance(t->Kind() == TimeKind::Real ? real : game);
    }
    stepping_ = false;
    timers_.erase(std::remove(timers_.begin(), timers_.end(), nullptr), timers_.end());
    timers_.insert(timers_.end(), added_.begin(), added_.end());
    added_.clear();
}

void TimerList::StopAll() {
    for (auto* list : {&timers_, &added_})
        for (auto* t : *list)
            if (t) t->list_ = nullptr;
    timers_.clear();
    added_.clear();
}

size_t TimerList::Count() const {
    return static_cast<size_t>(std::count_if(timers_.begin(), timers_.end(), [](auto* t) { return t != nullptr; })) +
           added_.size();
}

}  // namespace engine
