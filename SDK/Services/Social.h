#pragma once
// The local social-network app-events service: initialises after a configurable delay (or fails to),
// records app activations, events and purchases under the service name "social", and can cover the
// game with its own screen.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "SDK/Internal/SDKBundleSettings.h"
#include "engine/Singletons.h"
#include "engine/Timer.h"

namespace QuibGames::Bundles::Services {

class Social {
public:
    static constexpr const char* kService = "social";
    static void Configure(const Internal::SocialSettings& settings) { S().settings = settings; }
    static bool IsInitialized() { return S().initialized; }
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
    // Drops the answer still on its way (its bundle goes).
    static void StopWaits() { S().waits.StopAll(); }

private:
    // The session's: set up by its bundle, gone with it.
    struct State {
        Internal::SocialSettings settings;
        bool initialized = false;
        std::function<void(bool)> hide;
        engine::TimeoutSet waits{engine::TimeKind::Real};  // the answer to Init, after its delay
    };
    static State& S() { return engine::SessionLocal<State>(); }
};

}  // namespace QuibGames::Bundles::Services
