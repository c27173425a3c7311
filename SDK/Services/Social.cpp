/*
 * Answers Init after the configured delay, while the other events are recorded at once, whether or
 * not initialization has finished. Settings, flag, hide call-back and waits share one session
 * state. Configure has to come before Init, which reads the delay when it is called.
 */
#include "SDK/Services/Social.h"

#include "SDK/Services/AnalyticsRecorder.h"

namespace QuibGames::Bundles::Services {

void Social::Init(std::function<void()> initCallback, std::function<void(bool)> hideCallback) {
    S().hide = std::move(hideCallback);
    AnalyticsRecorder::Instance().Record(kService, "init_requested");
    S().waits.After(S().settings.initDelay, [initCallback] {
        // failInit is read when the delay ends. initCallback runs on failure too, so the caller
        // must ask IsInitialized for the outcome.
        if (!S().settings.failInit) S().initialized = true;
        if (initCallback) initCallback();
    });
}

void Social::ActivateApp() { AnalyticsRecorder::Instance().Record(kService, "activate_app"); }
void Social::SetAutoLogAppEventsEnabled(bool on) {
    AnalyticsRecorder::Instance().Record(kService, "auto_log_app_events", {{"enabled", on}});
}
void Social::SetAdvertiserTracking(bool on) {
    AnalyticsRecorder::Instance().Record(kService, "advertiser_tracking", {{"enabled", on}});
}
void Social::LogAppEvent(const std::string& name, const nlohmann::json& parameters) {
    AnalyticsRecorder::Instance().Record(kService, name, parameters);
}
void Social::LogPurchase(float amount, const std::string& currency, const nlohmann::json& parameters) {
    AnalyticsRecorder::Instance().Record(kService, "purchase",
                                         {{"amount", amount}, {"currency", currency}, {"parameters", parameters}});
}
void Social::ShowOwnScreen(bool gameShown) {
    // Does nothing before Init or after Reset, when no call-back is held.
    if (S().hide) S().hide(gameShown);
}
void Social::Reset() {
    S().initialized = false;
    S().hide = nullptr;
}

}  // namespace QuibGames::Bundles::Services
