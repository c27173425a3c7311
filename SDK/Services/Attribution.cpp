/*
 * Passes attribution calls on to the shared AnalyticsRecorder and holds the session's started
 * flag, keys and multiplier. Start sets the flag that AdRevenue checks; the other events are
 * recorded whether or not it has run. Reset clears that flag alone, so the keys and multiplier
 * stay until the next Configure.
 */
#include "SDK/Services/Attribution.h"

#include "SDK/Services/AnalyticsRecorder.h"

namespace QuibGames::Bundles::Services {

void Attribution::Configure(const std::string& apiKey, const std::string& secret, const std::string& facebookId,
                            double priceMultiplier) {
    S().apiKey = apiKey;
    S().secret = secret;
    S().priceMultiplier = priceMultiplier;
    // Each credential is reduced to whether it is non-empty, and facebookId is not stored at all.
    AnalyticsRecorder::Instance().Record(kService, "configure",
                                         {{"apiKeySet", !apiKey.empty()}, {"secretSet", !secret.empty()},
                                          {"facebookAppIdSet", !facebookId.empty()}, {"priceMultiplier", priceMultiplier}});
}

void Attribution::Start() {
    S().started = true;
    AnalyticsRecorder::Instance().Record(kService, "start");
}

void Attribution::SetGlobalProperty(const std::string& key, const std::string& value, bool overwrite) {
    AnalyticsRecorder::Instance().Record(kService, "global_property", {{"key", key}, {"value", value}, {"overwrite", overwrite}});
}

void Attribution::Event(const std::string& name) { AnalyticsRecorder::Instance().Record(kService, name); }

void Attribution::Event(const std::string& name, const nlohmann::json& attributes) {
    AnalyticsRecorder::Instance().Record(kService, name, attributes);
}

void Attribution::AdRevenue(const AdRevenueRecord& r) {
    // A record that fails a check is dropped silently: a revenue of 0 leaves no line, while an
    // empty networkName is let through.
    if (!S().started || r.adPlatform.empty() || r.currency.empty() || r.revenue <= 0) return;
    AnalyticsRecorder::Instance().Record(kService, "ad_revenue",
                                         {{"adPlatform", r.adPlatform}, {"currency", r.currency}, {"revenue", r.revenue},
                                          {"networkName", r.networkName}});
}

}  // namespace QuibGames::Bundles::Services
