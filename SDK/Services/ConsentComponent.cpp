/*
 * Plays a consent flow in two steps: Update answers with the configured status, then
 * LoadAndShowFormIfRequired either finishes without a form or waits for one that leaves another
 * status. Both answer through MainThreadQueue, so a completion runs when the queue is drained and
 * not inside the call. Wait for Update's completion before asking for the form, because status_
 * changes only when that answer runs.
 */
#include "SDK/Services/ConsentComponent.h"

#include <thread>

#include "SDK/Services/MainThreadQueue.h"
#include "engine/Singletons.h"

namespace QuibGames::Bundles::Services {

const char* ConsentStatusName(ConsentStatus s) {
    switch (s) {
        case ConsentStatus::Unknown: return "Unknown";
        case ConsentStatus::NotRequired: return "NotRequired";
        case ConsentStatus::Required: return "Required";
        case ConsentStatus::Obtained: return "Obtained";
    }
    // Reached by a value outside the enumerators, which the casts from the settings can produce.
    return "Unknown";
}

ConsentComponent& ConsentComponent::Instance() {
    return engine::SessionLocal<ConsentComponent>();
}

void ConsentComponent::Configure(const Internal::ConsentSettings& settings) { settings_ = settings; }

// The settings stay, and an answer still on its way can set status_ again afterwards.
void ConsentComponent::Reset() {
    status_ = ConsentStatus::Unknown;
    updates = formsShown = 0;
}

void ConsentComponent::Later(double seconds, std::function<void()> fn) {
    if (seconds < 0) return;  // never answers
    // The delay is counted by the frame loop; the answer itself comes from another thread, as a
    // real component's does, and waits in the main-thread queue.
    waits_.After(seconds, [fn] {
#if defined(__EMSCRIPTEN__)
        MainThreadQueue::Instance().Post(fn);  // the page has one thread: the answer is queued from it
#else
        // The join waits only for the Post; fn itself runs later, on the thread that drains the
        // queue.
        std::thread worker([fn] { MainThreadQueue::Instance().Post(fn); });
        worker.join();
#endif
    });
}

void ConsentComponent::Update(const ConsentRequestParameters&, std::function<void(std::optional<FormError>)> completion) {
    ++updates;
    Later(settings_.delay, [this, completion] {
        // An error leaves status_ as it was, so after a failed first Update it is still Unknown
        // and no form is shown.
        if (!settings_.updateError.empty()) {
            completion(FormError{settings_.updateError});
            return;
        }
        // The number is cast without a range check: 2 becomes Required and lets the form show.
        status_ = static_cast<ConsentStatus>(settings_.status);
        completion(std::nullopt);
    });
}

void ConsentComponent::LoadAndShowFormIfRequired(std::function<void(std::optional<FormError>)> dismissed) {
    if (status_ != ConsentStatus::Required) {
        MainThreadQueue::Instance().Post([dismissed] { dismissed(std::nullopt); });
        return;
    }
    ++formsShown;
    Later(settings_.delay, [this, dismissed] {
        if (!settings_.formError.empty()) {
            dismissed(FormError{settings_.formError});
            return;
        }
        status_ = static_cast<ConsentStatus>(settings_.statusAfterForm);
        dismissed(std::nullopt);
    });
}

}  // namespace QuibGames::Bundles::Services
