#pragma once
// The local ad network. Loads fill or fail by its settings (a fill rate, a latency, a seeded chance)
// or by a script of outcomes taken in order: "load:fill", "load:fail:<message>", "show:complete",
// "show:close-early", "show:fail:<message>". A shown advertisement pays an impression, covers the game
// (its time scale is 0 while it is up) and closes after its duration, or halfway when closed early.
// Its waits (a load's latency, the time on screen) run on real time.
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "SDK/Internal/SDKBundleSettings.h"
#include "engine/Timer.h"

namespace QuibGames::Bundles::Services {

enum class AdFormat { Interstitial, Rewarded, Banner };
const char* FormatName(AdFormat f);

struct AdValue {
    int64_t valueMicros = 0;
    std::string currencyCode;
};

struct AdError {
    std::string message;
};

struct AdResponseInfo {
    std::string mediationAdapterClassName = "LocalAdNetworkAdapter";
};

class AdObject : public std::enable_shared_from_this<AdObject> {
public:
    AdFormat format;
    std::string unitId;
    std::vector<std::function<void(const AdValue&)>> onPaid;
    std::function<void()> onOpened, onClosed;
    std::function<void(const AdError&)> onFailedToShow;
    std::function<void()> onBannerLoaded, onBannerClicked, onBannerClosed;
    std::function<void(const AdError&)> onBannerLoadFailed;

    bool CanShowAd() const { return loaded_ && !shown_ && !destroyed_; }
    // Rewarded: rewardCallback runs when the advertisement completes. A loaded banner is made
    // visible again (after Hide).
    void Show(std::function<void()> rewardCallback = nullptr);
    void Hide() { visible_ = false; }
    void Destroy() { destroyed_ = true; }
    bool destroyed() const { return destroyed_; }
    bool visible() const { return visible_; }
    float HeightInPixels() const { return 50.0f; }
    AdResponseInfo GetResponseInfo() const { return {}; }

private:
    friend class AdNetwork;
    bool loaded_ = false, shown_ = false, destroyed_ = false, visible_ = false;
};

class AdNetwork {
public:
    static constexpr const char* kName = "LocalAdNetwork";
    static AdNetwork& Instance();

    void Configure(const Internal::AdNetworkSettings& settings);
    const Internal::AdNetworkSettings& settings() const { return settings_; }
    // Completes in the next frame.
    void Initialize(std::function<void()> onComplete);
    bool initialized() const { return initialized_; }
    // Answers after the load latency with an object or an error.
    void Load(AdFormat format, const std::string& unitId,
              std::function<void(std::shared_ptr<AdObject>, std::optional<AdError>)> callback);
    // A banner loads into the object given and answers through its own handlers.
    void LoadBanner(const std::shared_ptr<AdObject>& banner);

    // The advertisement on screen now, for the window to draw and close.
    bool IsShowing() const { return showing_ != nullptr; }
    double SecondsLeft() const { return showTimer_.Remaining(); }
    // Whether the viewer may close it yet: only after the settings' minimum time on screen.
    bool CanSkip() const { return showing_ && ShownFor() + 1e-9 >= settings_.skipAfter; }
    const AdObject* Showing() const { return showing_.get(); }
    // Closing it (the close button once it may skip): the advertisement ends now; a rewarded one
    // gives no reward.
    void CloseEarly();
    void Reset();
    // Drops the answers still on their way (their bundle goes).
    void StopWaits() { waits_.StopAll(); }

    // Whether an entry is one of the outcomes above ("load:fail" and "show:fail" without a message
    // included).
    static bool IsScriptEntry(const std::string& entry);
    // A script file: a JSON list of outcomes. On a fault nothing, and error set to
    // "<name>:<line>:<column>: <reason>" at the fault (for a bad entry, at its first character).
    static std::optional<std::vector<std::string>> ParseScript(const std::string& text, const std::string& name,
                                                               std::string& error);

    int loadsRequested = 0;
    int showsStarted = 0;

private:
    friend class AdObject;
    std::optional<std::string> TakeScript(const std::string& kind);
    // The scripted load outcome, or the fill rate's: an error when the load does not fill.
    std::optional<AdError> DecideLoad();
    void StartShow(std::shared_ptr<AdObject> ad, std::function<void()> reward);
    void EndShow(bool rewarded);

    Internal::AdNetworkSettings settings_;
    std::mt19937_64 rng_{1};
    bool initialized_ = false;
    std::shared_ptr<AdObject> showing_;
    std::function<void()> reward_;
    double ShownFor() const { return showTimer_.Running() ? showTimer_.Duration() - showTimer_.Remaining() : 0; }
    // The advertisement's time on screen, on real time (the game's is stopped under it).
    engine::Timeout showTimer_{engine::TimeKind::Real};
    bool closeEarly_ = false;
    double savedTimeScale_ = 1.0;
    engine::TimeoutSet waits_{engine::TimeKind::Real};  // loads and answers on their way
};

}  // namespace QuibGames::Bundles::Services
