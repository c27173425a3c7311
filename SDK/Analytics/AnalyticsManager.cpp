/*
 * Passes the game's events on to three services: game analytics, the social network and
 * attribution. Initialize stores the settings and starts the last two, while
 * InstantiateGameAnalytics sets up the first separately and needs the engine's world. The Track
 * methods then shape names and values for their service: design events carry values inside a
 * colon-separated name, attribution gets JSON. The advertiser-tracking choice may arrive before
 * the social service is ready, so a shared flag holds it over.
 */
#include "SDK/Analytics/AnalyticsManager.h"

#include "SDK/Analytics/FBMgr.h"
#include "SDK/Analytics/SingularMgr.h"
#include "SDK/QuibLog.h"
#include "SDK/Services/Attribution.h"
#include "SDK/Services/GameAnalytics.h"
#include "SDK/Services/Social.h"
#include "SDK/Tracking.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ValueText.h"

namespace QuibGames::Bundles::Internal::Analytics {

using Services::GameAnalytics;

// Values are turned into text first, so a number such as 5 arrives in the JSON as the string "5".
nlohmann::json AnalyticsManager::ToJson(const EventMap& map) {
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : map) j[k] = engine::ValueText(v);
    return j;
}

void AnalyticsManager::Initialize(std::shared_ptr<SDKBundleSettings> _Settings, bool) {
    S().Settings = std::move(_Settings);
    FBMgr::Instance().Init();
    QuibLog::Log("QuibSDKBundle", "Initializing the social network's app events");
    SingularMgr::Instance().Init();
    QuibLog::Log("QuibSDKBundle", "Initializing the attribution service");
}

void AnalyticsManager::InstantiateGameAnalytics() {
    auto& world = engine::Engine::Get().world();
    // An existing component is reused and its object renamed, so a repeated call does not add a
    // second one to the world.
    auto* component = world.FindObjectOfType<GameAnalytics>();
    if (!component)
        world.CreateObject(GameAnalytics::kObjectName)->AddComponent<GameAnalytics>();
    else
        component->gameObject().SetName(GameAnalytics::kObjectName);
    auto settings = SDKBundle::SDKSettings();
    GameAnalytics::Initialize(settings ? settings->gameAnalyticsAndroidGameKey : "",
                              settings ? settings->gameAnalyticsAndroidSecretKey : "");
    QuibLog::Log(TAG, "GameAnalytics initialized");
}

void AnalyticsManager::OnApplicationResume() {
    if (FBMgr::Instance().isInit) FBMgr::Instance().Init();
}

// Handles the consent answer and the service's start in either order. If the answer comes first,
// waitSetFBTrack remembers it, and a later call with false applies it once the service is
// initialized. A call with false and nothing remembered changes nothing. The consent state is read
// at the moment it is applied, not when it was answered.
void AnalyticsManager::InitFBAdvertiserTracking(bool isATTCallback) {
    if (Services::Social::IsInitialized()) {
        if (isATTCallback || S().waitSetFBTrack) {
            S().waitSetFBTrack = false;
            Services::Social::SetAdvertiserTracking(Tracking::TryIsAdvertisingTracking());
        }
    } else if (isATTCallback) {
        S().waitSetFBTrack = true;
    }
}

void AnalyticsManager::TrackGameStarted(const std::string& level) { GameAnalytics::NewProgressionEvent("start", level, 0); }

void AnalyticsManager::TrackGameFinished(bool levelComplete, const std::string& level, int score) {
    GameAnalytics::NewProgressionEvent(levelComplete ? "complete" : "fail", level, score);
}

// A null map sends the bare event name. Otherwise each entry becomes an event of its own: name
// "shop" with entries a=1 and b=2 sends "shop:a:1" and "shop:b:2", and an empty map sends none.
void AnalyticsManager::TrackCustomEvent(const std::string& eventName, const EventMap* eventValue) {
    std::string last = eventName;
    if (!eventValue) {
        GameAnalytics::NewDesignEvent(eventName);
    } else {
        for (auto& [key, value] : *eventValue) {
            last = eventName + ":" + key + ":" + engine::ValueText(value);
            GameAnalytics::NewDesignEvent(last);
        }
    }
    QuibLog::Log(TAG, "Sending event " + last + " to GameAnalytics");
}

// Unlike the map form, this joins all values into one event in the order given: "shop" with 1 and
// 2 sends "shop:1:2". An empty list sends the plain name.
void AnalyticsManager::TrackCustomEvent(const std::string& eventName, const EventValues& eventValue) {
    std::string name = eventName;
    for (auto& v : eventValue) name += ":" + engine::ValueText(v);
    GameAnalytics::NewDesignEvent(name);
    QuibLog::Log(TAG, "Sending event " + name + " to GameAnalytics");
}

void AnalyticsManager::TrackPurchaseEvent(const std::string& currency, int amount, const std::string& itemType,
                                          const std::string& itemId, const std::string&) {
    // A missing item type is only logged as a configuration error; the business event is still
    // sent with the empty type.
    if (itemType.empty()) engine::Log::Error("内购商品类型配置错误，检查IAPData");
    GameAnalytics::NewBusinessEvent(currency, amount, itemType, itemId, "shopwindow");
    QuibLog::Log(TAG, "Sending business event " + itemId + " to GameAnalytics");
}

// An empty map takes the plain logging path with no parameter, so callers need not treat events
// without properties differently.
void AnalyticsManager::TrackFaceBookCustomEvent(const std::string& eventName, const EventMap& eventProperties) {
    if (!eventProperties.empty())
        FBMgr::Instance().TrackEvent(eventName, eventProperties);
    else
        FBMgr::Log_Event(eventName, "", std::any());
}

void AnalyticsManager::TrackFaceBookCustomEvent(const std::string& eventName, const std::string& param, const std::any& obj) {
    FBMgr::Log_Event(eventName, param, obj);
}

void AnalyticsManager::TrackFaceBookPurchaseEvent(float amount, const std::string& currency, const EventMap& eventParam) {
    FBMgr::Instance().Log_Purchase(amount, currency, eventParam);
}

// Null and empty differ here: a null pointer sends the name alone, while an empty map sends the
// name with an empty JSON object.
void AnalyticsManager::TrackSingularCustomEvent(const std::string& eventName, const EventMap* eventProperties) {
    if (eventProperties)
        Services::Attribution::Event(eventName, ToJson(*eventProperties));
    else
        Services::Attribution::Event(eventName);
}

}  // namespace QuibGames::Bundles::Internal::Analytics
