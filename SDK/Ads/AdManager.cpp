/*
 * Decides when advertisements may show and carries each rewarded one from request to settled
 * outcome, while AdsHandler does the loading and showing. Init restores the saved counters and
 * flags, subscribes to the handler's events and starts it; the resulting init event begins the
 * pacing of interstitials. Two timers drive that pacing: the launch hold, then an interval that
 * sets isReadyInterTime when it runs out. A rewarded show parks its call-backs in members, and the
 * handler's later events decide which of them run. rewardPending_ covers the whole span from the
 * show to SettleReward, so the parked call-backs belong to one show at a time.
 */
#include "SDK/Ads/AdManager.h"

#include <algorithm>

#include "SDK/QuibLog.h"
#include "SDK/SDKBundle.h"
#include "engine/Engine.h"

namespace QuibGames {

namespace {
engine::Preferences& Prefs() { return engine::Engine::Get().prefs(); }
}  // namespace

// The returned text becomes part of reported event names, so FreeGold yields
// "ad_FreeGold_Reward_Showed"; respelling a name starts a separate series in the statistics. A
// value outside the enum falls through the switch and gives "None".
const char* AdTypeName(AdType t) {
    switch (t) {
        case AdType::None: return "None";
        case AdType::FreeGold: return "FreeGold";
        case AdType::DoubleSpeed: return "DoubleSpeed";
        case AdType::DoubleIncome: return "DoubleIncome";
        case AdType::OfflineReward: return "OfflineReward";
        case AdType::Spin: return "Spin";
        case AdType::UnlockParkItem: return "UnlockParkItem";
        case AdType::BuyProp: return "BuyProp";
        case AdType::HeartReward: return "HeartReward";
        case AdType::ADCollect: return "ADCollect";
        case AdType::ContiuneGame: return "ContiuneGame";
    }
    return "None";
}

void AdManager::Report(const std::string& value) { SDKBundle::TrackCustomEvent("ad_aa_Total_Event", EventValues{value}); }

void AdManager::SetRewardAdCount(int v) {
    m_rewardAdCount = v;
    LogAdCount("Reward", v);
    Prefs().SetInt(REWARD_AD_COUNT, v);
}

void AdManager::SetInterstitialAdCount(int v) {
    m_intertitialAdCount = v;
    LogAdCount("Interstitial", v);
    Prefs().SetInt(INTERSTITIAL_AD_COUNT, v);
}

// Stored as 1 or -1 because Init compares the saved number with 1; a key that was never written
// reads as 1 there and so counts as a first open.
void AdManager::SetFirstOpen(bool v) {
    m_isFirstOpen = v;
    Prefs().SetInt(AD_IS_FIRST_OPEN, v ? 1 : -1);
}

// Reports milestones only: a count that is not in adCountList leaves no event. A fifth reward, for
// example, sends "ad_Reward_Count_5", while the sixth sends nothing.
void AdManager::LogAdCount(const std::string& name, int count) {
    bool listed = false;
    for (int c : adCountList) listed = listed || c == count;
    if (!listed) return;
    std::string event = "ad_" + name + "_Count_" + std::to_string(count);
    SDKBundle::TrackFirebaseCustomEvent(event, "", std::any());
    SDKBundle::TrackSingularCustomEvent(event);
}

void AdManager::Init() {
    engine::Engine::Get().world().DontDestroyOnLoad(&gameObject());
    m_rewardAdCount = Prefs().GetInt(REWARD_AD_COUNT, 0);
    m_intertitialAdCount = Prefs().GetInt(INTERSTITIAL_AD_COUNT, 0);
    m_isRemoveAD = Prefs().GetInt(REMOVE_AD_KEY, -1) == 1;
    int f = Prefs().GetInt(AD_IS_FIRST_OPEN, 1);
    m_isFirstOpen = f == 1;
    Prefs().SetInt(AD_IS_FIRST_OPEN, f == 1 ? 1 : -1);
    if (SDKBundle::IsEnableOpenIntervalTime()) {
        // The hold's length must be picked before SetFirstOpen(false) below flips m_isFirstOpen,
        // or the first launch would get the ordinary length.
        float hold = m_isFirstOpen ? SDKBundle::GetFirstOpenInterIntervalTime() : SDKBundle::GetOpenInterIntervalTime();
        interIntervalTime = hold;
        openHoldLeft_ = hold;
        SetFirstOpen(false);
        Prefs().Flush();
    } else {
        interIntervalTime = SDKBundle::GetInterIntervalTime();
    }
    // The subscriptions come before h.Init(), because that call raises OnADInitEvent itself; added
    // later, StartPacing would miss it and isReadyInterTime would stay false.
    auto& h = Handler();
    h.OnADInitEvent.Add([this] { StartPacing(); });
    h.OnInterCloseEvent.Add([this] { OnInterClose(); });
    h.OnRVCloseEvent.Add([this] { OnRVClose(); });
    h.OnRVRewardUserEvent.Add([this] { OnRVRewardUser(); });
    h.OnRVFailedToShowEvent.Add([this] { OnRVFailedToShow(); });
    h.Init();
    initialized_ = true;
}

void AdManager::StartPacing() {
    if (m_isRemoveAD) return;
    if (InOpenHold()) {
        openHold_.Start(openHoldLeft_, [this] { EndOpenHold(); });
        return;
    }
    WaitInterval(0);  // no hold: the first interstitial may show at once
}

// Runs when the launch hold is over and switches to the regular interval. With a hold of 10 s and
// an interval of 30 s, 20 s remain to wait; a hold of 40 s gives -10, which WaitInterval raises to
// 0.
void AdManager::EndOpenHold() {
    double held = openHoldLeft_;
    openHoldLeft_ = 0;
    interIntervalTime = SDKBundle::GetInterIntervalTime();
    WaitInterval(interIntervalTime - held);  // the hold counts towards the first interval
}

void AdManager::WaitInterval(double seconds) {
    if (m_isRemoveAD) return;
    interWait_.Start(std::max(0.0, seconds), [this] { isReadyInterTime = true; });
}

// Stops both pacing timers and saves the choice for later launches. Rewarded advertisements stay
// available, as ShowRewardAD still shows one that is loaded.
void AdManager::RemoveAds() {
    m_isRemoveAD = true;
    openHold_.Stop();
    interWait_.Stop();
    Prefs().SetInt(REMOVE_AD_KEY, 1);
    QuibLog::Log(TAG, "Remove Inter AD Success!");
}

bool AdManager::IsInterstitialADReady() const { return Handler().IsInterstitialADReady(); }

bool AdManager::IsInterstitialCanShow() const {
    return !InOpenHold() && !m_isRemoveAD && isReadyInterTime && IsInterstitialADReady();
}

void AdManager::ShowInterstitialAD() {
    if (InOpenHold()) {
        QuibLog::Log(TAG, "Skip Inter, CutDown Open Time");
        return;
    }
    if (m_isRemoveAD || !isReadyInterTime) {
        QuibLog::Log(TAG, std::string("Skip Inter, IsRemoveAD_") + (m_isRemoveAD ? "True" : "False") + ":InterTime_" +
                              (isReadyInterTime ? "True" : "False"));
        return;
    }
    if (IsInterstitialADReady()) {
        Handler().ShowInterstitialAD();
        SetInterstitialAdCount(m_intertitialAdCount + 1);
        isPlayingAD_ = true;
        // Closes the gate at once, so a second call cannot show another; OnInterClose restarts the
        // interval, which therefore counts in full from the close.
        ResetInterTime();
    } else if (interLogEvent.IsReadyLogEvent()) {
        interLogEvent.AddDelayTime();
        Report("ad_Total_Interstitial_Not_Load");
    }
}

bool AdManager::IsRewardADReady() const { return m_isRemoveAD || Handler().IsRewardADReady(); }

void AdManager::ShowRewardAD(const std::string& _adName, std::function<void()> doneCallBack,
                             std::function<void()> failedCallBack, std::function<void()> endCallBack) {
    // Refused before any member is touched, since storing the new call-backs would overwrite those
    // of the show still awaiting its outcome.
    if (rewardPending_) {
        QuibLog::Log(TAG, "Skip Reward " + _adName + ", the last reward is not settled yet");
        if (endCallBack) endCallBack();
        return;
    }
    // Clicks share the throttle with the missing-advertisement reports: after a miss has added its
    // 5 s wait, further clicks go unreported until it runs out.
    if (rewardLogEvent.IsReadyLogEvent()) Report("ad_" + _adName + "_Reward_BtnClick");
    if (!m_isRemoveAD && !Handler().IsRewardADReady()) {
        if (rewardLogEvent.IsReadyLogEvent()) {
            rewardLogEvent.AddDelayTime();
            Report("ad_Total_Reward_Not_Load");
            Report("ad_" + _adName + "_Reward_Not_Load");
        }
        if (endCallBack) endCallBack();
        return;
    }
    if (!Handler().IsRewardADReady()) {
        // Advertisements removed and none loaded: nothing shows, so nothing is owed.
        QuibLog::Log(TAG, "Skip Reward " + _adName + ", none loaded");
        if (endCallBack) endCallBack();
        return;
    }
    AdName = _adName;
    rewardDoneCallBack = std::move(doneCallBack);
    rewardFailedCallBack = std::move(failedCallBack);
    rewardEndCallBack = std::move(endCallBack);
    // The call-backs and flags are in place before the handler is asked to show, so an event
    // raised during that call already finds the state it needs.
    rewardPending_ = true;
    rewardGranted_ = false;
    Report("ad_" + _adName + "_Reward_Showed");
    Report("ad_aa_Reward_Showed:ad_" + _adName + "_Reward_Showed");
    Handler().ShowRewardAD();
    isPlayingAD_ = true;
}

// Clears the flags and empties the member before calling out, so the end call-back may itself
// start another show without its new call-backs being wiped afterwards.
void AdManager::SettleReward() {
    rewardPending_ = false;
    rewardGranted_ = false;
    auto end = std::move(rewardEndCallBack);
    rewardEndCallBack = nullptr;
    if (end) end();
}

bool AdManager::IsBannerADReady() const { return Handler().IsBannerLoad(); }
void AdManager::ShowBannerAD() { Handler().ShowBanner(); }
void AdManager::HideBannerAD() { Handler().HideBanner(); }
void AdManager::DestoryannerAD() { Handler().DestroyBanner(); }
float AdManager::GetBannerHeigh() const { return Handler().GetBannerHeigh(); }

// The reward is delivered while rewardPending_ is still true, so a show requested from inside the
// done call-back is refused; one requested from the end call-back is accepted. The interstitial
// interval also restarts here, which keeps one from following right after a reward.
void AdManager::HandOverReward() {
    auto done = std::move(rewardDoneCallBack);
    rewardDoneCallBack = nullptr;
    if (done) done();
    ResetInterTime();
    SettleReward();
}

// Setting rewardGranted_ first keeps a close that arrives during the 0.1 s delay from settling the
// outcome and dropping the done call-back. AdName is cleared only after the report that needs it.
void AdManager::OnRVRewardUser() {
    rewardGranted_ = true;
    SetRewardAdCount(m_rewardAdCount + 1);
    Report("ad_" + AdName + "_Reward_Done");
    AdName.clear();
    rewardDelay_.Start(delayRewardTime, [this] { HandOverReward(); });
}

void AdManager::OnRewardDoneCallBack() { rewardDelay_.Start(delayRewardTime, [this] { HandOverReward(); }); }

// Drops the done call-back so that no reward can follow a failed show, then runs the failed
// call-back before the end one.
void AdManager::OnRVFailedToShow() {
    Report("ad_" + AdName + "_Reward_FailedShow");
    auto failed = std::move(rewardFailedCallBack);
    rewardFailedCallBack = nullptr;
    rewardDoneCallBack = nullptr;
    if (failed) failed();
    SettleReward();
}

void AdManager::OnRVClose() {
    isPlayingAD_ = false;
    // Closed before its end: no reward comes, so the outcome is settled now. A granted reward
    // settles when it has been handed over.
    if (rewardPending_ && !rewardGranted_) {
        rewardDoneCallBack = nullptr;
        SettleReward();
    }
}

void AdManager::OnInterClose() {
    ResetInterTime();
    isPlayingAD_ = false;
}

}  // namespace QuibGames
