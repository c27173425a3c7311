/*
 * Sends app events to Facebook, or holds them until its service is ready. Init starts the service;
 * the callback switches off automatic event logging, activates the app and then sends what
 * TrackEvent stored in the meantime. The static Log_Event overloads go through the one instance
 * into TrackEvent, which asks the service for its state on each call.
 */
#include "SDK/Analytics/FBMgr.h"

#include "SDK/Analytics/AnalyticsManager.h"
#include "SDK/QuibLog.h"
#include "SDK/Services/Social.h"
#include "engine/Engine.h"

namespace QuibGames::Bundles::Internal::Analytics {

using Services::Social;

void FBMgr::Init() {
    if (Social::IsInitialized()) {
        Social::SetAutoLogAppEventsEnabled(false);
        Social::ActivateApp();
        return;
    }
    Social::Init([this] { InitCallback(); }, [this](bool shown) { OnHideUnity(shown); });
}

void FBMgr::InitCallback() {
    // Set before the check, so it tells that the callback ran, not that it succeeded.
    isInit = true;
    if (!Social::IsInitialized()) {
        QuibLog::LogE(TAG, "Failed to Initialize the Facebook SDK");
        return;
    }
    Social::SetAutoLogAppEventsEnabled(false);
    Social::ActivateApp();
    TrackStoredEvent();
    QuibLog::Log(TAG, "Facebook SDK initializing");
}

void FBMgr::OnHideUnity(bool isGameShown) {
    // Time scale 0 stops game time while the game is hidden; 1 resumes it.
    if (auto* eng = engine::Engine::TryGet()) eng->clock().SetTimeScale(isGameShown ? 1.0 : 0.0);
}

void FBMgr::Log_Event(const std::string& eventName, const std::string& param, const std::any& obj) {
    EventMap attributes;
    // An empty name or an object without a value gives an event with no properties.
    if (!param.empty() && obj.has_value()) attributes.emplace_back(param, obj);
    Instance().TrackEvent(eventName, attributes);
}

void FBMgr::Log_Event(const std::string& eventName, const EventMap& dic) { Instance().TrackEvent(eventName, dic); }

void FBMgr::Log_Purchase(float amount, const std::string& currency, const EventMap& eventParam) {
    // A purchase made before initialisation is dropped, not queued as events are.
    if (!Social::IsInitialized()) return;
    Social::LogPurchase(amount, currency, AnalyticsManager::ToJson(eventParam));
}

void FBMgr::TrackEvent(const std::string& eventName, const EventMap& eventParam) {
    if (Social::IsInitialized()) {
        Social::LogAppEvent(eventName, AnalyticsManager::ToJson(eventParam));
        return;
    }
    if (!eventParam.empty())
        storedComplexEvent.emplace_back(eventName, eventParam);
    else
        storedEvent.push_back(eventName);
}

void FBMgr::TrackStoredEvent() {
    // Bare events go out before those with parameters, so the order between the two kinds is not
    // kept.
    for (auto& e : storedEvent) Social::LogAppEvent(e);
    storedEvent.clear();
    for (auto& [name, params] : storedComplexEvent) Social::LogAppEvent(name, AnalyticsManager::ToJson(params));
    storedComplexEvent.clear();
}

}  // namespace QuibGames::Bundles::Internal::Analytics
