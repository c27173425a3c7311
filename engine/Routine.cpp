/*
 * Drives coroutines frame by frame. StartRoutine lists an entry and runs its first part at once
 * through Resume; Arm then turns the wait left in the promise into a deadline, and StepRoutines
 * resumes what is due in a later frame. Stopping only marks an entry, and the end of a step drops
 * the marked ones, so a routine can stop itself or others while the list is being walked.
 */
#include "engine/Routine.h"

#include <algorithm>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {
namespace {
uint64_t g_nextRoutineId = 1;
}

bool RoutineHost::Resume(Entry& e) {
    auto state = e.state;  // keeps the frame alive even if the routine stops itself
    auto& promise = state->handle.promise();
    promise.wait = WaitKind::None;
    state->handle.resume();
    // The promise caught the exception, so it shows up here and not out of resume(); rethrowing it
    // is how its text is read.
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& ex) {
            state->failure = ex.what();
        } catch (...) {
            state->failure = "unknown failure";
        }
        promise.error = nullptr;
        Log::Error("routine " + (e.name.empty() ? std::string("(unnamed)") : e.name) + " failed: " + state->failure);
        return false;
    }
    return !state->handle.done();
}

void RoutineHost::Arm(Entry& e) {
    auto& promise = e.state->handle.promise();
    e.suspendedFrame = frame_;
    switch (promise.wait) {
        case WaitKind::Seconds: e.deadline = now_ + promise.amount; break;
        case WaitKind::UnscaledSeconds: e.deadline = nowUnscaled_ + promise.amount; break;
        default: e.deadline = 0; break;
    }
    e.state->wait = promise.wait;
    e.state->amount = promise.amount;
}

RoutineHandle RoutineHost::StartRoutine(Routine routine, std::string name) {
    if (!routine.state_ || !routine.state_->handle || routine.state_->handle.done()) return {};
    // Between steps the stored times may be old; with fresh ones a 0.5 s wait begun at 2.0 ends at
    // 2.5.
    if (auto* eng = Engine::TryGet()) {
        frame_ = eng->clock().FrameCount();
        now_ = eng->clock().Time();
        nowUnscaled_ = eng->clock().UnscaledTime();
    }
    if (!listed_ && HasOwner()) {
        gameObject().world().AddRoutineHost(this);
        listed_ = true;
    }
    auto e = std::make_shared<Entry>();
    e->id = g_nextRoutineId++;
    e->name = std::move(name);
    e->state = routine.state_;
    // Listed before its first part runs, so the routine's own code can already find and stop it.
    entries_.push_back(e);
    // Removed by pointer, not as the last element, since the first part may itself have started
    // routines that now follow it.
    if (!Resume(*e) || e->stopped) {
        e->stopped = true;
        entries_.erase(std::remove(entries_.begin(), entries_.end(), e), entries_.end());
        return {e->id};
    }
    Arm(*e);
    return {e->id};
}

RoutineHost::~RoutineHost() {
    if (listed_) gameObject().world().RemoveRoutineHost(this);
}

void RoutineHost::StopRoutine(RoutineHandle handle) {
    for (auto& e : entries_)
        if (e->id == handle.id) e->stopped = true;
}

void RoutineHost::StopRoutine(const Routine& routine) {
    for (auto& e : entries_)
        if (e->state.get() == routine.state_.get()) e->stopped = true;
}

void RoutineHost::StopRoutine(const std::string& name) {
    // Unnamed routines all carry the empty name, so matching it would stop every one of them.
    if (name.empty()) return;
    for (auto& e : entries_)
        if (e->name == name) e->stopped = true;
}

void RoutineHost::StopAllRoutines() {
    for (auto& e : entries_) e->stopped = true;
}

bool RoutineHost::IsRunning(RoutineHandle handle) const {
    for (auto& e : entries_)
        if (e->id == handle.id && !e->stopped) return true;
    return false;
}

size_t RoutineHost::RunningCount() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->stopped; }));
}

void RoutineHost::StepRoutines(const Clock& clock) {
    clock_ = &clock;
    frame_ = clock.FrameCount();
    now_ = clock.Time();
    nowUnscaled_ = clock.UnscaledTime();
    // Routines started during this step run their first part at once and wait for the next frame,
    // so the walk ends at the count at its start. Entries stay in the list until the end of the step.
    if (entries_.empty()) return;
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        // Entries live on the heap behind shared pointers, so this pointer holds even if a resumed
        // routine starts another and the vector reallocates.
        Entry* e = entries_[i].get();
        // A routine armed in frame 10 is first looked at in frame 11, even with a zero wait.
        if (e->stopped || e->suspendedFrame >= frame_) continue;
        bool due = false;
        switch (e->state->wait) {
            // The slack absorbs rounding in summed frame times: 1.4999999999 meets a deadline of
            // 1.5.
            case WaitKind::Seconds: due = now_ + 1e-9 >= e->deadline; break;
            case WaitKind::UnscaledSeconds: due = nowUnscaled_ + 1e-9 >= e->deadline; break;
            default: due = true; break;
        }
        if (!due) continue;
        if (!Resume(*e))
            e->stopped = true;
        else if (!e->stopped)
            Arm(*e);
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](auto& e) { return e->stopped; }),
                   entries_.end());
}

}  // namespace engine
