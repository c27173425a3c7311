/*
 * Declares static calls only, so the game needs no object to report events or read settings. The
 * settings live in a slot of the current session, filled by SDKSettings or replaced by
 * SetSettings, and the getters read from that slot each time. A change of settings therefore shows
 * at the next call.
 */
#pragma once
// The game's door into the service layer: settings and event reports.
#include <any>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SDK/Internal/SDKBundleSettings.h"
#include "engine/Singletons.h"

// An event's attributes, in order.
using EventMap = std::vector<std::pair<std::string, std::any>>;
using EventValues = std::vector<std::any>;

class SDKBundle {
public:
    static constexpr const char* Version = "1.5.1";
    static constexpr double PRICE_MUL = 0.8;
    static inline std::string token;
    // Checked only by the TrackCustomEvent that takes EventValues: four values pass quietly, a
    // fifth logs an error. It can be changed at run time.
    static inline int maxEventCount = 4;
    enum class AnalyticsProvider { QuibAnalytics = 0, GameAnalytics = 1 };

    // Loaded on first use and whenever none is held.
    static std::shared_ptr<QuibGames::Bundles::Internal::SDKBundleSettings> SDKSettings();
    // Replaces what the session holds without merging. A null pointer empties the slot, so the
    // next read loads the settings afresh.
    static void SetSettings(std::shared_ptr<QuibGames::Bundles::Internal::SDKBundleSettings> s) { _sdkSettings() = std::move(s); }
    // With the Version above this gives "SDKBundle_Lite_v1.5.1".
    static std::string GetExportName() { return std::string("SDKBundle_Lite_v") + Version; }

    static void LevelTotalEvent();
    static void GameLevelEvent(int worldID, int level);
    static void GameProductionEvent(int worldID, int index);
    static void OnGameStarted(const std::string& level);
    static void GameSuccess(const std::string& level, int score);
    static void GameFailed(const std::string& level, int score);
    // A bare {} as second argument fits this overload and the next equally well and does not
    // compile, so callers name EventMap or EventValues.
    static void TrackCustomEvent(const std::string& eventName, const EventMap& eventProperties);
    static void TrackCustomEvent(const std::string& eventName, const EventValues& _objs);
    static void TrackFaceBookCustomEvent(const std::string& eventName, const EventMap& eventProperties);
    static void TrackFaceBookCustomEvent(const std::string& eventName, const std::string& param, const std::any& obj);
    static void TrackFaceBookFakePurchaseEvent(float amount, const std::string& currency, const EventMap& eventParam);
    static void TrackFirebaseCustomEvent(const std::string& eventName, const std::string& param, const std::any& obj);
    // A null map, the default, stands for an event without attributes.
    static void TrackSingularCustomEvent(const std::string& eventName, const EventMap* eventProperties = nullptr);

    static float GetInterIntervalTime();
    static bool IsEnableDevMode();
    static bool IsEnableAdReview() { return false; }
    static bool IsEnableAndroidBannerAd();
    static bool IsEnableIOSBannerAd();
    static std::string GetSDKKey();
    static bool IsEnableOpenIntervalTime();
    static float GetFirstOpenInterIntervalTime();
    static float GetOpenInterIntervalTime();
    static std::string GetRewardUnitID();
    static std::string GetInterUnitID();
    static std::string GetBannerUnitID();
    static glm::vec4 GetBannerBGColor();
    static std::string GetFacebookID();
    static std::string GetSingularAPIKey();
    static std::string GetSingularSecretkey();

private:
    // Never fails: gives the session's settings, or the defaults when none could be loaded.
    static const QuibGames::Bundles::Internal::SDKBundleSettings& S();
    // The session's settings, read from its content.
    static std::shared_ptr<QuibGames::Bundles::Internal::SDKBundleSettings>& _sdkSettings() {
        // Returned by reference so that SDKSettings and SetSettings can write into the slot
        // itself.
        return engine::SessionLocal<std::shared_ptr<QuibGames::Bundles::Internal::SDKBundleSettings>, SDKBundle>();
    }
};
