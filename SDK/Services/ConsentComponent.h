#pragma once
// The local privacy-consent component: statuses unknown 0, not required 1, required 2, obtained 3.
// Updating the consent information answers after a delay with the configured status (or an error);
// the form, when consent is required, answers with the status it leaves (or an error). Its
// completions come from a worker thread and are passed to the main thread before they run.
#include <functional>
#include <optional>
#include <string>

#include "SDK/Internal/SDKBundleSettings.h"
#include "engine/Timer.h"

namespace QuibGames::Bundles::Services {

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
const char* ConsentStatusName(ConsentStatus s);

struct FormError {
    std::string Message;
};

struct ConsentRequestParameters {
    bool TagForUnderAgeOfConsent = false;
};

class ConsentComponent {
public:
    static ConsentComponent& Instance();
    void Configure(const Internal::ConsentSettings& settings);
    ConsentStatus status() const { return status_; }
    void SetStatus(ConsentStatus s) { status_ = s; }
    void Update(const ConsentRequestParameters& request, std::function<void(std::optional<FormError>)> completion);
    void LoadAndShowFormIfRequired(std::function<void(std::optional<FormError>)> dismissed);
    void Reset();
    // Drops the answers still on their way (their bundle goes).
    void StopWaits() { waits_.StopAll(); }

    int updates = 0;
    int formsShown = 0;

private:
    // Runs fn on a worker thread after the delay; fn posts to the main thread.
    void Later(double seconds, std::function<void()> fn);
    Internal::ConsentSettings settings_;
    ConsentStatus status_ = ConsentStatus::Unknown;
    engine::TimeoutSet waits_{engine::TimeKind::Real};
};

}  // namespace QuibGames::Bundles::Services
