#pragma once
// The local game-analytics service: design, progression, business and ad events and impression
// revenue, recorded under the service name "gameanalytics". Keys are accepted but never recorded.
#include <string>

#include "engine/Component.h"
#include "engine/Singletons.h"

namespace QuibGames::Bundles::Services {

class GameAnalytics : public engine::Behaviour {
public:
    static constexpr const char* kService = "gameanalytics";
    static constexpr const char* kObjectName = "GameAnalytics";
    static void Initialize(const std::string& gameKey, const std::string& secretKey);
    static bool IsInitialized() { return initialized(); }
    static void NewDesignEvent(const std::string& eventName);
    static void NewProgressionEvent(const std::string& status, const std::string& level, int score);
    static void NewBusinessEvent(const std::string& currency, int amount, const std::string& itemType,
                                 const std::string& itemId, const std::string& cartType);
    static void NewAdEvent(const std::string& action, const std::string& adType, const std::string& network,
                           const std::string& placement);
    static void ImpressionRevenue(const std::string& unitId, double value, const std::string& currency);

private:
    // The session's: set up by its bundle, gone with it.
    static bool& initialized() { return engine::SessionLocal<bool, GameAnalytics>(); }
};

}  // namespace QuibGames::Bundles::Services
