#pragma once
// When an advertisement may be shown, the reward hand-over a moment after the network grants it,
// the throttled reports of a missing advertisement, and the advertising counters.
#include <functional>
#include <string>
#include <vector>

#include "SDK/Ads/AdsHandler.h"
#include "SDK/Internal/Singleton.h"
#include "engine/Timer.h"

namespace QuibGames {

enum class AdType : int32_t {
    None = 0, FreeGold = 1, DoubleSpeed = 2, DoubleIncome = 3, OfflineReward = 4, Spin = 5,
    UnlockParkItem = 6, BuyProp = 7, HeartReward = 8, ADCollect = 9, ContiuneGame = 10,
};
const char* AdTypeName(AdType t);

class WaitLogEvent {
public:
    static constexpr float DELAY_TIME = 5;
    explicit WaitLogEvent(Bundles::Internal::RequestType t) : m_requestType(t) {}
    // Each delay adds to what is left of the wait, on the game's time.
    void AddDelayTime() { wait_.Start(wait_.Remaining() + DELAY_TIME, nullptr); }
    void RemoveTime() { wait_.Stop(); }
    bool IsReadyLogEvent() const { return !wait_.Running(); }
    double WaitLeft() const { return wait_.Remaining(); }
    Bundles::Internal::RequestType CurType() const { return m_requestType; }

private:
    Bundles::Internal::RequestType m_requestType;
    engine::Timeout wait_;
};

class AdManager : public Bundles::Internal::SingletonMonoBehavior<AdManager> {
public:
    static constexpr std::string_view TypeName = "AdManager";
    static constexpr const char* TAG = "[AdManager]";
    static constexpr const char* REWARD_AD_COUNT = "PLAYER_AD_COUNT";
    static constexpr const char* INTERSTITIAL_AD_COUNT = "PLAYER_INTERSTITIAL_AD_COUNT";
    static constexpr const char* AD_IS_FIRST_OPEN = "AD_IS_FIRST_OPEN";
    static constexpr const char* REMOVE_AD_KEY = "REMOVE_NO_KEY";
    static constexpr float delayRewardTime = 0.1f;

    std::string AdName;
    bool isReadyInterTime = false;
    std::function<void()> rewardDoneCallBack, rewardFailedCallBack, rewardEndCallBack;
    WaitLogEvent interLogEvent{Bundles::Internal::RequestType::Inter};
    WaitLogEvent rewardLogEvent{Bundles::Internal::RequestType::Reward};
    std::vector<int> adCountList{1, 5, 10, 15, 20};
    float interIntervalTime = 0;  // game seconds between two interstitials

    int RewardAdCount() const { return m_rewardAdCount; }
    void SetRewardAdCount(int v);
    int InterstitialAdCount() const { return m_intertitialAdCount; }
    void SetInterstitialAdCount(int v);
    bool IsFirstOpen() const { return m_isFirstOpen; }
    bool IsRemoveAD() const { return m_isRemoveAD; }
    bool IsPlayingAD() const { return isPlayingAD_; }

    void Init();
    void RemoveAds();
    // A whole interval from now before the next interstitial.
    void ResetInterTime() {
        isReadyInterTime = false;
        WaitInterval(interIntervalTime);
    }
    // The first seconds of a launch show no interstitial (counted from the network's start).
    bool InOpenHold() const { return openHoldLeft_ > 0; }
    bool IsInterstitialADReady() const;
    bool IsInterstitialCanShow() const;
    void ShowInterstitialAD();
    bool IsRewardADReady() const;
    // Shows a rewarded advertisement: doneCallBack gets the reward a moment after the network grants
    // it, failedCallBack runs when it cannot show, and endCallBack once its outcome is settled (the
    // reward handed over, closed early without one, failed, or nothing shown). One outcome is
    // awaited at a time: a show asked for while one is still pending is refused (only endCallBack runs).
    void ShowRewardAD(const std::string& _adName, std::function<void()> doneCallBack, std::function<void()> failedCallBack,
                      std::function<void()> endCallBack = nullptr);
    // A rewarded advertisement is up or its reward is still on its way.
    bool IsRewardPending() const { return rewardPending_; }
    bool IsBannerADReady() const;
    void ShowBannerAD();
    void HideBannerAD();
    void DestoryannerAD();
    float GetBannerHeigh() const;

    void OnInterClose();
    void OnRVClose();
    void OnRVRewardUser();
    void OnRVFailedToShow();
    void OnRewardDoneCallBack();
    void LogAdCount(const std::string& name, int count);

private:
    // The pacing of interstitials starts with the network: the launch's hold, then the intervals.
    void StartPacing();
    void EndOpenHold();
    void WaitInterval(double seconds);
    // Hands the granted reward over and settles the outcome, a moment after the grant.
    void HandOverReward();
    // The outcome is settled: the end call-back runs once and another show may start.
    void SettleReward();
    void SetFirstOpen(bool v);
    static void Report(const std::string& value);
    Bundles::Internal::AdsHandler& Handler() const { return *Bundles::Internal::AdsHandler::Instance(); }

    int m_rewardAdCount = 0;
    int m_intertitialAdCount = 0;
    bool m_isFirstOpen = true;
    bool m_isRemoveAD = false;
    bool isPlayingAD_ = false;
    bool initialized_ = false;
    bool rewardPending_ = false;
    bool rewardGranted_ = false;
    double openHoldLeft_ = 0;  // the launch's hold, until it has run out
    engine::Timeout openHold_, interWait_;  // on the game's time, as an interstitial covers it
    engine::Timeout rewardDelay_;
};

}  // namespace QuibGames

// The game's entry to advertisements.
class MyAdManager {
public:
    static void ShowInterstitialAD() { QuibGames::AdManager::Instance()->ShowInterstitialAD(); }
    static bool IsRewardADReady() { return QuibGames::AdManager::Instance()->IsRewardADReady(); }
    static void ShowRewardAD(QuibGames::AdType _adType, std::function<void()> doneCallBack,
                             std::function<void()> failedCallBack = nullptr, std::function<void()> endCallBack = nullptr) {
        QuibGames::AdManager::Instance()->ShowRewardAD(QuibGames::AdTypeName(_adType), std::move(doneCallBack),
                                                       std::move(failedCallBack), std::move(endCallBack));
    }
    static bool IsRewardPending() { return QuibGames::AdManager::Instance()->IsRewardPending(); }
    static void ShowBannerAD() { QuibGames::AdManager::Instance()->ShowBannerAD(); }
    static void HideBannerAD() { QuibGames::AdManager::Instance()->HideBannerAD(); }
};
