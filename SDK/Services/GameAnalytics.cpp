/*
 * Maps each kind of game-analytics call to one recorder line, with a fixed event name and the
 * arguments as named JSON values. The initialized flag is kept per session but does not hold
 * events back: those sent before Initialize are recorded too. The calls are static, so they need
 * no instance of the component.
 */
#include "SDK/Services/GameAnalytics.h"

#include "SDK/Services/AnalyticsRecorder.h"

namespace QuibGames::Bundles::Services {

// The second key is unnamed because it is neither stored nor recorded. An empty gameKey still
// marks the service initialized; it only shows as gameKeySet false.
void GameAnalytics::Initialize(const std::string& gameKey, const std::string&) {
    initialized() = true;
    AnalyticsRecorder::Instance().Record(kService, "initialize", {{"gameKeySet", !gameKey.empty()}});
}

// The caller's name goes into eventId while the line's event stays "design", so Count has to be
// asked for "design".
void GameAnalytics::NewDesignEvent(const std::string& eventName) {
    AnalyticsRecorder::Instance().Record(kService, "design", {{"eventId", eventName}});
}

void GameAnalytics::NewProgressionEvent(const std::string& status, const std::string& level, int score) {
    AnalyticsRecorder::Instance().Record(kService, "progression", {{"status", status}, {"level", level}, {"score", score}});
}

void GameAnalytics::NewBusinessEvent(const std::string& currency, int amount, const std::string& itemType,
                                     const std::string& itemId, const std::string& cartType) {
    AnalyticsRecorder::Instance().Record(kService, "business",
                                         {{"currency", currency}, {"amount", amount}, {"itemType", itemType},
                                          {"itemId", itemId}, {"cartType", cartType}});
}

void GameAnalytics::NewAdEvent(const std::string& action, const std::string& adType, const std::string& network,
                               const std::string& placement) {
    AnalyticsRecorder::Instance().Record(kService, "ad",
                                         {{"action", action}, {"adType", adType}, {"network", network}, {"placement", placement}});
}

// Recorded as "impression", so a count of "ad" lines does not include it.
void GameAnalytics::ImpressionRevenue(const std::string& unitId, double value, const std::string& currency) {
    AnalyticsRecorder::Instance().Record(kService, "impression", {{"unit", unitId}, {"value", value}, {"currency", currency}});
}

}  // namespace QuibGames::Bundles::Services
