/*
 * Turns the game's calls into event names and setting lookups. Reports are built here and handed
 * to AnalyticsManager, which takes them from there. The getters read through S, which loads the
 * settings on first need and falls back to built-in defaults when there are none, so no getter has
 * to test for null.
 */
#include "SDK/SDKBundle.h"

#include "SDK/Analytics/AnalyticsManager.h"
#include "SDK/QuibLog.h"

using QuibGames::Bundles::Internal::SDKBundleSettings;
using QuibGames::Bundles::Internal::Analytics::AnalyticsManager;

std::shared_ptr<SDKBundleSettings> SDKBundle::SDKSettings() {
    // A load that gives nothing leaves the slot empty, so the next call tries again.
    if (!_sdkSettings()) _sdkSettings() = SDKBundleSettings::Load();
    return _sdkSettings();
}

const SDKBundleSettings& SDKBundle::S() {
    // Built once and never changed; it carries the default member values, such as 10 for
    // interstitialIntervalTime.
    static const SDKBundleSettings defaults;
    auto s = SDKSettings();
    // The reference stays good only while the session slot holds the object, since the local
    // pointer ends here. Read the value at once and do not keep the reference across SetSettings.
    return s ? *s : defaults;
}

// Sent through the Singular call alone, with a null map for no attributes.
void SDKBundle::LevelTotalEvent() { AnalyticsManager::TrackSingularCustomEvent("level_Total_Count", nullptr); }
void SDKBundle::GameLevelEvent(int worldID, int level) {
    // World 2, level 7 gives "level:2:7". Naming EventValues picks the overload that takes a list
    // of values rather than the one that takes a map pointer.
    AnalyticsManager::TrackCustomEvent("level:" + std::to_string(worldID) + ":" + std::to_string(level), EventValues{});
}
void SDKBundle::GameProductionEvent(int worldID, int index) {
    AnalyticsManager::TrackCustomEvent("production:" + std::to_string(worldID) + ":" + std::to_string(index), EventValues{});
}
void SDKBundle::OnGameStarted(const std::string& level) { AnalyticsManager::TrackCustomEvent("GameStarted:" + level, EventValues{}); }
void SDKBundle::GameSuccess(const std::string& level, int score) {
    // The score becomes the last part of the name, not a value: level "12" with 300 points gives
    // "GameSuccess:12:300".
    AnalyticsManager::TrackCustomEvent("GameSuccess:" + level + ":" + std::to_string(score), EventValues{});
}
void SDKBundle::GameFailed(const std::string& level, int score) {
    AnalyticsManager::TrackCustomEvent("GameFailed:" + level + ":" + std::to_string(score), EventValues{});
}
void SDKBundle::TrackCustomEvent(const std::string& eventName, const EventMap& eventProperties) {
    // The map goes on by address, so this path hands over a non-null pointer even when the map is
    // empty.
    AnalyticsManager::TrackCustomEvent(eventName, &eventProperties);
}
void SDKBundle::TrackCustomEvent(const std::string& eventName, const EventValues& _objs) {
    // Going over the limit only logs an error; the event is still passed on with all its values.
    // The cast keeps the comparison signed, as the limit is an int.
    if (static_cast<int>(_objs.size()) > maxEventCount)
        QuibLog::LogE("Event Error", "More than  " + std::to_string(maxEventCount) + " events count, please use other methods!");
    AnalyticsManager::TrackCustomEvent(eventName, _objs);
}
void SDKBundle::TrackFaceBookCustomEvent(const std::string& eventName, const EventMap& eventProperties) {
    AnalyticsManager::TrackFaceBookCustomEvent(eventName, eventProperties);
}
void SDKBundle::TrackFaceBookCustomEvent(const std::string& eventName, const std::string& param, const std::any& obj) {
    AnalyticsManager::TrackFaceBookCustomEvent(eventName, param, obj);
}
void SDKBundle::TrackFaceBookFakePurchaseEvent(float amount, const std::string& currency, const EventMap& eventParam) {
    AnalyticsManager::TrackFaceBookPurchaseEvent(amount, currency, eventParam);
}
void SDKBundle::TrackFirebaseCustomEvent(const std::string& eventName, const std::string& param, const std::any& obj) {
    AnalyticsManager::TrackFireBaseCustomEvent(eventName, param, obj);
}
void SDKBundle::TrackSingularCustomEvent(const std::string& eventName, const EventMap* eventProperties) {
    AnalyticsManager::TrackSingularCustomEvent(eventName, eventProperties);
}

float SDKBundle::GetInterIntervalTime() { return S().interstitialIntervalTime; }
bool SDKBundle::IsEnableDevMode() { return S().enableDevMode; }
bool SDKBundle::IsEnableAndroidBannerAd() { return S().enableBanner; }
bool SDKBundle::IsEnableIOSBannerAd() { return S().enableIOSBanner; }
std::string SDKBundle::GetSDKKey() { return S().maxSDKKey; }
bool SDKBundle::IsEnableOpenIntervalTime() { return S().enableOpenIntervalTime; }
float SDKBundle::GetFirstOpenInterIntervalTime() { return S().firstOpenInterstitialIntervalTime; }
float SDKBundle::GetOpenInterIntervalTime() { return S().OpenInterstitialIntervalTime; }
std::string SDKBundle::GetRewardUnitID() { return S().androidRewardAdUnitID; }
std::string SDKBundle::GetInterUnitID() { return S().androidInterstitialAdUnitID; }
std::string SDKBundle::GetBannerUnitID() { return S().androidBannerAdUnitID; }
glm::vec4 SDKBundle::GetBannerBGColor() { return S().bannerBGColor; }
std::string SDKBundle::GetFacebookID() { return S().facebookAppId; }
std::string SDKBundle::GetSingularAPIKey() { return S().SingularAPIkey; }
std::string SDKBundle::GetSingularSecretkey() { return S().SingularSecretkey; }
