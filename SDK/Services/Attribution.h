#pragma once
// The local attribution service: events with or without attributes and ad revenue, recorded under
// the service name "attribution". Its keys are held but never recorded.
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include "engine/Singletons.h"

namespace QuibGames::Bundles::Services {

struct AdRevenueRecord {
    std::string adPlatform;
    std::string currency;
    double revenue = 0;
    std::string networkName;
};

class Attribution {
public:
    static constexpr const char* kService = "attribution";
    static void Configure(const std::string& apiKey, const std::string& secret, const std::string& facebookId,
                          double priceMultiplier);
    static void Start();
    static bool IsInitialized() { return S().started; }
    static void SetGlobalProperty(const std::string& key, const std::string& value, bool overwrite);
    static void Event(const std::string& name);
    static void Event(const std::string& name, const nlohmann::json& attributes);
    // Sent only while started and when the record has its platform, currency and a revenue.
    static void AdRevenue(const AdRevenueRecord& record);
    static void Reset() { S().started = false; }

private:
    // The session's: set up by its bundle, gone with it.
    struct State {
        bool started = false;
        std::string apiKey, secret;
        double priceMultiplier = 1.0;
    };
    static State& S() { return engine::SessionLocal<State>(); }
};

}  // namespace QuibGames::Bundles::Services
