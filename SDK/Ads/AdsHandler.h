/*
 * Declares the per-format request timer and the handler that owns the advertisements, their load
 * routines and the events others subscribe to. Each format has one WaitRequest, whose single timer
 * serves both the spacing between formats and the pause after failures. Listeners attach to the
 * public events before calling Init, and afterwards ask for readiness before a show. The handler
 * keeps itself supplied, since its own call-backs start the next load.
 */
#pragma once
// The only piece that talks to the ad network: keeps one interstitial, one rewarded advertisement and
// one banner loaded, retries failed loads with growing delays, staggers requests of different
// formats, reports each step and re-raises the network's call-backs as its own events.
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SDK/Internal/Singleton.h"
#include "SDK/QuibEvent.h"
#include "SDK/Services/AdNetwork.h"
#include "engine/Routine.h"
#include "engine/Timer.h"

namespace QuibGames::Bundles::Internal {

enum class RequestType { Inter = 0, Reward = 1, Banner = 2 };

// Tells when one format may send its next request. Waits add up instead of replacing each other:
// with 2 s left, a spacing delay of 1 s makes 3 s.
class WaitRequest {
public:
    static constexpr float DELAY_TIME = 1;
    explicit WaitRequest(RequestType t) : m_requestType(t) {}
    // Each delay adds to what is left of the wait, on the game's time.
    void AddDelayTime() { WaitMore(DELAY_TIME); }
    // 0 s after the first failure, then 1, 2, 4, ... s.
    void AddFailTime();
    // Ends the whole wait, including any spacing delay still in it, and makes the next failure
    // count as the first again.
    void RemoveFailTime() {
        wait_.Stop();
        RequestCount = 0;
    }
    bool IsReadyRequest() const { return !wait_.Running(); }
    double WaitLeft() const { return wait_.Remaining(); }
    RequestType CurType() const { return m_requestType; }

    // Failures since the last successful load, used as the basis of the exponent in AddFailTime.
    int RequestCount = 0;

private:
    // Zero or negative times are ignored, so the timer is never restarted without need. It runs
    // without a call-back because DelayLoad polls it.
    void WaitMore(double seconds) {
        if (seconds > 0) wait_.Start(wait_.Remaining() + seconds, nullptr);
    }
    RequestType m_requestType;
    engine::Timeout wait_;
};

using AdPaidEvent = QuibEvent<const Services::AdValue&, const std::shared_ptr<Services::AdObject>&>;

class AdsHandler : public SingletonMonoBehavior<AdsHandler> {
public:
    static constexpr std::string_view TypeName = "AdsHandler";
    static constexpr const char* TAG = "[AdsHandler]";
    static constexpr const char* SDK_NAME = "LocalAdNetwork";
    static constexpr const char* AD_TOTAL_EVENT = "ad_aa_Total_Event";
    static constexpr const char* rewardTestId = "test-rewarded";
    static constexpr const char* interTestId = "test-interstitial";
    static constexpr const char* bannerTestId = "test-banner";

    // Filled by Init from the bundle's settings; the load routines read them when a request is
    // sent.
    std::string rewardId, interId, bannerId;

    // OnADInitEvent is raised during Init, so a listener added after that call does not receive
    // it.
    QuibEvent<> OnADInitEvent, OnInterLoadFailEvent, OnInterLoadSucceedEvent, OnInterShownEvent,
        OnInterSucceedShownEvent, OnInterFailedToShowEvent, OnInterCloseEvent;
    AdPaidEvent OnInterPaidEvent;
    QuibEvent<> OnRVLoadSucceedEvent, OnRVLoadFailedEvent, OnRVShownEvent, OnRVCloseEvent, OnRVRewardUserEvent,
        OnRVFailedToShowEvent;
    AdPaidEvent OnRVPaidEvent;
    QuibEvent<> OnBannerLoadEvent, OnBannerLoadFailEvent, OnBannerClickEvent, OnBannerShownEvent, OnBannerCloseEvent,
        OnBannerAdHideEvent;
    AdPaidEvent OnBannerPaidEvent;

    bool IsBannerLoad() const { return isBannerLoad_; }
    bool IsInitSuccess() const { return isInitSuccess_; }
    // Set when a loaded banner is shown or a load completes, and cleared by HideBanner; while it
    // is true, ShowBanner returns at once.
    bool isBannerShow = false;
    std::list<WaitRequest> waitRequestList;  // a list: the waits never move
    // A filled optional marks a load in progress even before it holds a real handle, so test
    // whether it has a value, not the handle itself.
    std::optional<engine::RoutineHandle> CoLoadReward, CoLoadInter, CoLoadBanner;
    // The two full-screen pointers are empty from the start of a request until its load succeeds;
    // check readiness before using them.
    std::shared_ptr<Services::AdObject> rewardedAd, interAd, bannerAD;

    void Init();
    void LoadInterAD();
    void LoadRewardAD();
    void LoadBenner();
    bool IsInterstitialADReady() const;
    bool IsRewardADReady() const;
    void ShowInterstitialAD();
    void ShowRewardAD();
    void CreateBannerView();
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    float GetBannerHeigh() const;
    bool IsReadyRequest(RequestType type) const;
    void AddRequestDelayTime(RequestType type);
    void AddRequestFailTime(RequestType type);
    void RemoveRequestFailTime(RequestType type);
    // The pointer leads into waitRequestList and is valid until Init clears the list; it is null
    // for a type without an entry.
    WaitRequest* Request(RequestType type);

    // The network's call-backs.
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const Services::AdError& error);
    void HandleOnAdOpened();
    void HandleOnAdFailedToShow(const Services::AdError& error);
    void HandleOnAdClosed();
    void HandleInterAdPaid(const Services::AdValue& value);
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const Services::AdError& error);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const Services::AdError& error);
    void HandleRewardedAdClosed();
    void HandleUserEarnedReward();
    void HandleRewardedAdPaid(const Services::AdValue& value);
    void HandleBannerAdLoaded();
    void HandleBannerAdFailedToLoad(const Services::AdError& error);
    void HandleBannerAdOpened();
    void HandleBannerAdClosed();
    void HandleBannerPaid(const Services::AdValue& value);

private:
    engine::Routine DelayLoad(RequestType type);
    void StartLoad(RequestType type);
    static void Report(std::initializer_list<std::string> values);
    // Says that the banner object holds a loaded banner, whether or not it is on screen;
    // isBannerShow tracks the latter.
    bool isBannerLoad_ = false;
    bool isInitSuccess_ = false;
};

}  // namespace QuibGames::Bundles::Internal
