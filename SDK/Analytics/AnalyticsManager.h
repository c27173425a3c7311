#pragma once
// The one dispatch point of the service layer's analytics: game analytics, the social network and
// attribution.
#include <any>
#include <memory>
#include <string>

#include "SDK/Internal/SDKBundleSettings.h"
#include "SDK/SDKBundle.h"
#include "engine/Singletons.h"

namespace QuibGames::Bundles::Internal::Analytics {

class AnalyticsManager {
public:
    static constexpr const char* TAG = "QuibGamesAnalytics";
    // The session's: set up by its bundle, gone with it.
    struct State {
        std::shared_ptr<SDKBundleSettings> Settings;
        bool waitSetFBTrack = false;
    };
    static State& S() { return engine::SessionLocal<State>(); }

    static void Initialize(std::shared_ptr<SDKBundleSettings> _Settings, bool consent);
    static void InstantiateGameAnalytics();
    static void OnApplicationResume();
    static void InitFBAdvertiserTracking(bool isATTCallback);
    static void TrackGameStarted(const std::string& level);
    static void TrackGameFinished(bool levelComplete, const std::string& level, int score);
    // No map: the bare name; a map: one event per entry, "name:key:value".
    static void TrackCustomEvent(const std::string& eventName, const EventMap* eventValue);
    // "name:v1:v2..." as one event.
    static void TrackCustomEvent(const std::string& eventName, const EventValues& eventValue);
    static void TrackPurchaseEvent(const std::string& currency, int amount, const std::string& itemType,
                                   const std::string& itemId, const std::string& cartType);
    static void TrackFaceBookCustomEvent(const std::string& eventName, const EventMap& eventProperties);
    static void TrackFaceBookCustomEvent(const std::string& eventName, const std::string& param, const std::any& obj);
    static void TrackFaceBookPurchaseEvent(float amount, const std::string& currency, const EventMap& eventParam);
    static void TrackFireBaseCustomEvent(const std::string&, const std::string&, const std::any&) {}
    static void TrackSingularCustomEvent(const std::string& eventName, const EventMap* eventProperties);

    static nlohmann::json ToJson(const EventMap& map);
};

}  // namespace QuibGames::Bundles::Internal::Analytics
