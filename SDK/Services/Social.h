#pragma once
// The local social-network app-events service: initialises after a configurable delay (or fails to),
// records app activations, events and purchases under the service name "social", and can cover the
// game with its own screen.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "SDK/Internal/SDKBundleSettings.h"

namespace QuibGames::Bundles::Services {

class Social {
public:
    static constexpr const char* kService = "social";
    static void Configure(const Internal::SocialSettings& settings) { settings_ = settings; }
    static bool IsInitialized() { return initialized_; }
    // Calls initCallback after the configured delay; hideCallback whenever the service's screen comes or goes.
    static void Init(std::function<void()> initCallback, std::function<void(bool)> hideCallback);
    static void ActivateApp();
    static void SetAutoLogAppEventsEnabled(bool on);
    static void SetAdvertiserTracking(bool on);
    static void LogAppEvent(const std::string& name, const nlohmann::json& parameters = nlohmann::json::object());
    static void LogPurchase(float amount, const std::string& currency, const nlohmann::json& parameters);
    // The service's own screen covers (false) or uncovers (true) the game.
    static void ShowOwnScreen(bool gameShown);
    static void Reset();

private:
    static inline Internal::SocialSettings settings_;
    static inline bool initialized_ = false;
    static inline std::function<void(bool)> hide_;
};

}  // namespace QuibGames::Bundles::Services
