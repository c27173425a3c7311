#pragma once
// The service layer's settings: keys, unit ids and advertising intervals, read from the resource
// "SDKBundle/Settings", then from the user's settings file and the environment, each layer over the
// one before. The repository's resource holds no keys. Secrets are never printed in the clear.
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace QuibGames::Bundles::Internal {

// How the local ad network behaves (see Services/AdNetwork.h).
struct AdNetworkSettings {
    double fillRate = 1.0;          // share of loads that fill
    double loadLatency = 1.0;       // seconds from a load request to its answer
    double showDuration = 5.0;      // seconds an advertisement stays up before it completes
    double skipAfter = 3.0;         // seconds before the viewer may close it (closed early, it pays nothing)
    double revenueMicros = 12000;   // paid value of one impression, in millionths
    std::string currency = "USD";
    uint64_t seed = 1;
    // Scripted outcomes, used in order before chance decides: "load:fill", "load:fail:<message>",
    // "show:complete", "show:close-early", "show:fail:<message>". A load takes the first "load:"
    // entry left and a show the first "show:" entry, whatever the format (the interstitial loads
    // first at start-up, then the rewarded advertisement).
    std::vector<std::string> script;
};

struct ConsentSettings {
    int status = 1;                 // after the update: 0 unknown, 1 not required, 2 required, 3 obtained
    double delay = 0.5;             // seconds before the update answers; negative never answers
    int statusAfterForm = 3;        // what the form leaves when it was required
    std::string updateError;        // non-empty: the update fails with this message
    std::string formError;          // non-empty: the form fails with this message
};

// Whether video advertisements may play; kept with the settings for the day a screen offers the
// choice, read by nothing yet.
struct VideoSetting {
    bool ShowVideo = true;
};

struct SocialSettings {
    double initDelay = 0.2;         // seconds before its initialise call-back
    bool failInit = false;          // the call-back runs but the service stays uninitialised
};

class SDKBundleSettings {
public:
    static constexpr const char* SETTING_RESOURCES_PATH = "SDKBundle/Settings";
    static constexpr const char* kUserFile = "sdk-settings.json";
    static constexpr const char* kEnvPrefix = "MUNCHLANE_SDK_";

    bool enableFPS = false;
    std::string gameAnalyticsAndroidGameKey;
    std::string gameAnalyticsAndroidSecretKey;
    std::string gameAnalyticsIosGameKey;
    std::string gameAnalyticsIosSecretKey;
    std::string facebookAppId;
    std::string clientToken;
    bool enableOpenIntervalTime = true;
    float firstOpenInterstitialIntervalTime = 180;
    float OpenInterstitialIntervalTime = 60;
    float interstitialIntervalTime = 10;
    std::string maxSDKKey;
    bool enableMaxAdReview = false;
    bool enableDevMode = false;
    bool enableBanner = false;
    bool enableIOSBanner = false;
    std::string androidAdmobAppID;
    std::string androidRewardAdUnitID;
    std::string androidInterstitialAdUnitID;
    std::string androidBannerAdUnitID;
    std::string iOSAdmobAppID;
    std::string iOSRewardAdUnitID;
    std::string iOSInterstitialAdUnitID;
    std::string iOSBannerAdUnitID;
    glm::vec4 bannerBGColor{1.0f};
    std::string SingularAPIkey;
    std::string SingularSecretkey;
    std::string EditorIdfa;

    AdNetworkSettings adNetwork;
    ConsentSettings consent;
    SocialSettings social;

    // The resource, then the user's file in the config folder, then the environment. Nothing when the
    // resource is missing. A layer that cannot be read is logged and skipped.
    static std::shared_ptr<SDKBundleSettings> Load();
    // A run's own advertisement outcomes (a command line's script file): laid over every later Load
    // until it is set again; nothing leaves the layers' script as it is.
    static void SetAdScriptOverride(std::optional<std::vector<std::string>> script);
    // Applies the members of a JSON object that name fields; others are logged and ignored.
    void Apply(const nlohmann::json& values, const std::string& source);
    void ApplyEnvironment();

    // Every value whose exposure would let someone use the accounts.
    std::vector<std::string> SecretValues() const;
    static bool IsSecretField(const std::string& name);
    // One "name = value" line per field, secrets masked.
    std::vector<std::string> Describe() const;
};

}  // namespace QuibGames::Bundles::Internal
