/*
 * Loads, shows and reloads the three advertisement formats and turns the network's call-backs into
 * events and reports. A load goes through StartLoad, which allows one at a time per format, and
 * DelayLoad, which waits until that format's WaitRequest has run out before calling the network.
 * Full-screen advertisements are used once: after a close or a failed show the next load starts,
 * replacing the old object. The banner instead keeps one object and loads into it again. Init must
 * fill waitRequestList before a request can go out.
 */
#include "SDK/Ads/AdsHandler.h"

#include <cmath>

#include "SDK/Analytics/QuibSDKTime.h"
#include "SDK/QuibLog.h"
#include "SDK/SDKBundle.h"
#include "SDK/Services/GameAnalytics.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace QuibGames::Bundles::Internal {

using Services::AdFormat;
using Services::AdNetwork;
using Services::GameAnalytics;

// The count before this failure sets the wait: 0 adds nothing, 1 adds 2^0 = 1 s, 3 adds 2^2 = 4 s.
// The time is added to whatever is left of the wait, and the doubling goes on until a successful
// load resets the count.
void WaitRequest::AddFailTime() {
    if (RequestCount > 0) WaitMore(std::pow(2.0f, static_cast<float>(RequestCount - 1)));
    ++RequestCount;
}

void AdsHandler::Report(std::initializer_list<std::string> values) {
    EventValues v;
    for (auto& s : values) v.emplace_back(s);
    SDKBundle::TrackCustomEvent(AD_TOTAL_EVENT, v);
}

void AdsHandler::Init() {
    engine::Engine::Get().world().DontDestroyOnLoad(&gameObject());
    // The call-back may start loads before the lines below have run. Those loads find no entry in
    // waitRequestList, count as not ready and wait for a later frame; the unit ids are assigned
    // before the list is filled, so a request that gets through has its id.
    AdNetwork::Instance().Initialize([this] {
        QuibLog::Log(TAG, "MobileAds Initialized");
        LoadInterAD();
        LoadRewardAD();
    });
    rewardId = SDKBundle::GetRewardUnitID();
    interId = SDKBundle::GetInterUnitID();
    bannerId = SDKBundle::GetBannerUnitID();
    waitRequestList.clear();
    waitRequestList.emplace_back(RequestType::Inter);
    waitRequestList.emplace_back(RequestType::Reward);
    waitRequestList.emplace_back(RequestType::Banner);
    // Raised from within Init, not from the network's call-back, so listeners have to be
    // subscribed before Init is called.
    OnADInitEvent.Raise();
    QuibLog::Log(TAG, "Ads Initialized");
    isInitSuccess_ = true;
}

// Gives null when the list holds no entry for the type, as before Init; both fail-time methods
// check for that.
WaitRequest* AdsHandler::Request(RequestType type) {
    for (auto& w : waitRequestList)
        if (w.CurType() == type) return &w;
    return nullptr;
}

// A type without an entry counts as not ready, which makes DelayLoad keep waiting instead of
// sending a request too early.
bool AdsHandler::IsReadyRequest(RequestType type) const {
    for (auto& w : waitRequestList)
        if (w.CurType() == type) return w.IsReadyRequest();
    return false;
}

// Spaces the requests of different formats: the one just sent leaves its own wait alone and adds 1
// s to each of the other two. If an interstitial and a rewarded load are both due, the first to go
// out pushes the other back by a second.
void AdsHandler::AddRequestDelayTime(RequestType type) {
    for (auto& w : waitRequestList)
        if (w.CurType() != type) w.AddDelayTime();
}

void AdsHandler::AddRequestFailTime(RequestType type) {
    if (auto* w = Request(type)) w->AddFailTime();
}

void AdsHandler::RemoveRequestFailTime(RequestType type) {
    if (auto* w = Request(type)) w->RemoveFailTime();
}

// Polls once per frame until the format's wait is over, then sends the request. The two
// full-screen formats drop the held advertisement first, so neither is ready again until the new
// one arrives, and their slot stays taken until the network answers. The banner's slot is freed as
// soon as its request has been sent.
engine::Routine AdsHandler::DelayLoad(RequestType type) {
    while (!IsReadyRequest(type)) co_await engine::NextFrame{};
    auto& net = AdNetwork::Instance();
    if (type == RequestType::Inter) {
        if (interAd) interAd->Destroy();
        interAd.reset();
        net.Load(AdFormat::Interstitial, interId, [this](std::shared_ptr<Services::AdObject> ad, std::optional<Services::AdError> err) {
            // The slot is freed before anything else, because the failure handler below calls
            // LoadInterAD, and StartLoad would ignore that call while the slot is still taken.
            CoLoadInter.reset();
            if (!ad || err) {
                // The network may return no advertisement and no error either; the substitute
                // error gives the handler a message to report in that case.
                HandleOnAdFailedToLoad(err.value_or(Services::AdError{"no advertisement"}));
                return;
            }
            interAd = ad;
            std::string unit = interId;
            // The unit id is copied into the call-back, so the revenue is booked to the unit this
            // advertisement was loaded for. Amounts arrive in millionths: 2500 micros become
            // 0.0025 of the currency.
            ad->onPaid.push_back([unit](const Services::AdValue& v) {
                GameAnalytics::ImpressionRevenue(unit, static_cast<double>(v.valueMicros) / 1e6, v.currencyCode);
            });
            HandleOnAdLoaded();
            ad->onPaid.push_back([this](const Services::AdValue& v) { HandleInterAdPaid(v); });
            ad->onOpened = [this] { HandleOnAdOpened(); };
            ad->onClosed = [this] { HandleOnAdClosed(); };
            ad->onFailedToShow = [this](const Services::AdError& e) { HandleOnAdFailedToShow(e); };
        });
        Report({"ad_Total_Interstitial_Request"});
        AddRequestDelayTime(RequestType::Inter);
        QuibLog::Log(TAG, "OnInterLoadEvent");
    } else if (type == RequestType::Reward) {
        if (rewardedAd) rewardedAd->Destroy();
        rewardedAd.reset();
        net.Load(AdFormat::Rewarded, rewardId, [this](std::shared_ptr<Services::AdObject> ad, std::optional<Services::AdError> err) {
            // As with the interstitial, the slot has to be free before the failure handler asks
            // for the next load.
            CoLoadReward.reset();
            if (!ad || err) {
                HandleRewardedAdFailedToLoad(err.value_or(Services::AdError{"no advertisement"}));
                return;
            }
            rewardedAd = ad;
            std::string unit = rewardId;
            ad->onPaid.push_back([unit](const Services::AdValue& v) {
                GameAnalytics::ImpressionRevenue(unit, static_cast<double>(v.valueMicros) / 1e6, v.currencyCode);
            });
            HandleRewardedAdLoaded();
            ad->onPaid.push_back([this](const Services::AdValue& v) { HandleRewardedAdPaid(v); });
            ad->onOpened = [this] { HandleRewardedAdOpening(); };
            ad->onClosed = [this] { HandleRewardedAdClosed(); };
            ad->onFailedToShow = [this](const Services::AdError& e) { HandleRewardedAdFailedToShow(e); };
        });
        Report({"ad_Total_Reward_Request"});
        AddRequestDelayTime(RequestType::Reward);
        QuibLog::Log(TAG, "LoadRewardedAd");
    } else {
        // The banner object is created once and reused for later loads, so its call-backs are
        // attached a single time and paid events are not counted twice.
        if (!bannerAD) CreateBannerView();
        // Cleared before the request, so that a banner which loads during the call is not marked
        // as unloaded afterwards.
        isBannerLoad_ = false;
        net.LoadBanner(bannerAD);
        AddRequestDelayTime(RequestType::Banner);
        QuibLog::Log(TAG, "OnBannerLoadEvent");
        CoLoadBanner.reset();
    }
}

// A filled slot means a load of this format is waiting or under way, and a further call does
// nothing. That makes the Load methods harmless to call repeatedly.
void AdsHandler::StartLoad(RequestType type) {
    auto& slot = type == RequestType::Inter ? CoLoadInter : type == RequestType::Reward ? CoLoadReward : CoLoadBanner;
    if (slot) return;
    // Set before the routine runs: its first part may finish the banner's load at once.
    slot = engine::RoutineHandle{};
    auto handle = QuibCoDelegator::Coroutine(DelayLoad(type));
    // The routine may already have emptied the slot. Storing the handle then would mark a finished
    // load as running, and every later load of this format would be turned away.
    if (slot) slot = handle;
}

void AdsHandler::LoadInterAD() { StartLoad(RequestType::Inter); }
void AdsHandler::LoadRewardAD() { StartLoad(RequestType::Reward); }
void AdsHandler::LoadBenner() { StartLoad(RequestType::Banner); }

bool AdsHandler::IsInterstitialADReady() const { return interAd && interAd->CanShowAd(); }
bool AdsHandler::IsRewardADReady() const { return rewardedAd && rewardedAd->CanShowAd(); }

// With nothing ready it asks for a load instead, and that load does not show by itself when it
// arrives; the caller has to ask again.
void AdsHandler::ShowInterstitialAD() {
    if (IsInterstitialADReady())
        interAd->Show();
    else
        LoadInterAD();
}

// The reward call-back is passed with the show and comes apart from the close call-back, so a
// close alone does not mean a reward was earned.
void AdsHandler::ShowRewardAD() {
    if (IsRewardADReady())
        rewardedAd->Show([this] { HandleUserEarnedReward(); });
    else
        LoadRewardAD();
}

// Builds the banner object with its call-backs attached but loads nothing; DelayLoad passes it to
// the network afterwards. An earlier banner is destroyed first.
void AdsHandler::CreateBannerView() {
    if (bannerAD) bannerAD->Destroy();
    bannerAD = std::make_shared<Services::AdObject>();
    bannerAD->format = AdFormat::Banner;
    bannerAD->unitId = bannerId;
    std::string unit = bannerId;
    bannerAD->onPaid.push_back([unit](const Services::AdValue& v) {
        GameAnalytics::ImpressionRevenue(unit, static_cast<double>(v.valueMicros) / 1e6, v.currencyCode);
    });
    bannerAD->onPaid.push_back([this](const Services::AdValue& v) { HandleBannerPaid(v); });
    bannerAD->onBannerLoaded = [this] { HandleBannerAdLoaded(); };
    bannerAD->onBannerLoadFailed = [this](const Services::AdError& e) { HandleBannerAdFailedToLoad(e); };
    bannerAD->onBannerClicked = [this] { HandleBannerAdOpened(); };
    bannerAD->onBannerClosed = [this] { HandleBannerAdClosed(); };
}

// With a banner loaded it shows at once. Otherwise it only starts a load, and HandleBannerAdLoaded
// later sets isBannerShow and raises the shown event.
void AdsHandler::ShowBanner() {
    if (isBannerShow) return;
    if (isBannerLoad_) {
        // A banner hidden earlier comes back on screen; a freshly loaded one is already there.
        if (bannerAD) bannerAD->Show();
        isBannerShow = true;
        QuibLog::Log(TAG, "bannerAD show");
        OnBannerShownEvent.Raise();
        return;
    }
    isBannerShow = false;
    LoadBenner();
}

// Leaves isBannerLoad_ as it is, so a loaded banner can return through ShowBanner without a new
// request.
void AdsHandler::HideBanner() {
    if (bannerAD) bannerAD->Hide();
    isBannerShow = false;
    OnBannerAdHideEvent.Raise();
}

void AdsHandler::DestroyBanner() {
    if (bannerAD) bannerAD->Destroy();
    bannerAD.reset();
}

// Without a banner object the height is taken as 50 pixels, so callers still get a usable number.
float AdsHandler::GetBannerHeigh() const { return bannerAD ? bannerAD->HeightInPixels() : 50.0f; }

namespace {
// Gives 0 while no time keeper exists, which the opening handlers then report as minute 0.
int PlayMinutes() {
    auto* t = Analytics::QuibSDKTime::Current();
    return t ? t->CountMinutes() : 0;
}
}  // namespace

void AdsHandler::HandleOnAdLoaded() {
    OnInterLoadSucceedEvent.Raise();
    QuibLog::Log(TAG, "OnInterLoadSucceedEvent");
    Report({"ad_Total_Interstitial_Loaded"});
    RemoveRequestFailTime(RequestType::Inter);
}

void AdsHandler::HandleOnAdFailedToLoad(const Services::AdError& error) {
    OnInterLoadFailEvent.Raise();
    Report({"ad_Total_Interstitial_LoadFailed", error.message});
    QuibLog::Log(TAG, "OnInterstitiaLoadlFailedEvent:" + error.message);
    LoadInterAD();
    AddRequestFailTime(RequestType::Inter);
}

void AdsHandler::HandleOnAdOpened() {
    int minutes = PlayMinutes();
    // The minute of play is reported only up to and including 50, which bounds the number of
    // distinct event values.
    if (minutes <= 50) Report({"minutes_Ad_Interstitial", std::to_string(minutes)});
    Report({"ad_Total_Interstitial_Showed"});
    GameAnalytics::NewAdEvent("show", "interstitial", SDK_NAME, "ad_Total_Interstitial_Showed");
    SDKBundle::TrackFirebaseCustomEvent("ad_Total_Interstitial_Showed", "", std::any());
    SDKBundle::TrackSingularCustomEvent("ad_Total_Interstitial_Showed");
    OnInterShownEvent.Raise();
    QuibLog::Log(TAG, "OnInterSucceedShownEvent");
}

void AdsHandler::HandleOnAdFailedToShow(const Services::AdError& error) {
    Report({"ad_Total_Interstitial_FailedShow", error.message});
    // The failed advertisement cannot be shown again, and the policy asks for a show only when one
    // is ready: without a new load here no interstitial would come for the rest of the run.
    LoadInterAD();
}

// Listeners hear of the close before the reload starts, as LoadInterAD may destroy the closed
// advertisement straight away.
void AdsHandler::HandleOnAdClosed() {
    OnInterCloseEvent.Raise();
    QuibLog::Log(TAG, "OnInterClosedEvent");
    LoadInterAD();
}

void AdsHandler::HandleInterAdPaid(const Services::AdValue& value) { OnInterPaidEvent.Raise(value, interAd); }

void AdsHandler::HandleRewardedAdLoaded() {
    OnRVLoadSucceedEvent.Raise();
    QuibLog::Log(TAG, "OnRewardedAdLoadedEvent");
    Report({"ad_Total_Reward_Loaded"});
    RemoveRequestFailTime(RequestType::Reward);
}

void AdsHandler::HandleRewardedAdFailedToLoad(const Services::AdError& error) {
    OnRVLoadFailedEvent.Raise();
    Report({"ad_Total_Reward_LoadFailed", error.message});
    QuibLog::Log(TAG, "OnRewardedAdFailedEvent:" + error.message);
    LoadRewardAD();
    AddRequestFailTime(RequestType::Reward);
}

void AdsHandler::HandleRewardedAdOpening() {
    OnRVShownEvent.Raise();
    int minutes = PlayMinutes();
    if (minutes <= 50) Report({"minutes_Ad_Reward", std::to_string(minutes)});
    Report({"ad_Total_Reward_Showed"});
    GameAnalytics::NewAdEvent("show", "rewardedvideo", SDK_NAME, "ad_Total_Reward_Showed");
    SDKBundle::TrackFirebaseCustomEvent("ad_Total_Reward_Showed", "", std::any());
    SDKBundle::TrackSingularCustomEvent("ad_Total_Reward_Showed");
    QuibLog::Log(TAG, "OnRewardedAdDisplayedEvent");
}

// The event comes first so that the waiting reward is settled through its failed call-back before
// a replacement is requested.
void AdsHandler::HandleRewardedAdFailedToShow(const Services::AdError& error) {
    OnRVFailedToShowEvent.Raise();
    Report({"ad_Total_Reward_FailedShow", error.message});
    LoadRewardAD();
}

void AdsHandler::HandleRewardedAdClosed() {
    OnRVCloseEvent.Raise();
    QuibLog::Log(TAG, "OnRewardedAdClosed");
    LoadRewardAD();
}

// Raised when the reward is earned, which AdManager uses to start its delayed hand-over; the
// reload is left to the close handler.
void AdsHandler::HandleUserEarnedReward() {
    OnRVRewardUserEvent.Raise();
    QuibLog::Log(TAG, "OnRewardedAdReceivedRewardEvent");
    Report({"ad_Total_Reward_Done"});
}

void AdsHandler::HandleRewardedAdPaid(const Services::AdValue& value) { OnRVPaidEvent.Raise(value, rewardedAd); }

// A banner that finishes loading counts as shown right away, so the shown event is raised here
// unless isBannerShow was already set. On a reload of a visible banner only the load event
// follows.
void AdsHandler::HandleBannerAdLoaded() {
    isBannerLoad_ = true;
    if (!isBannerShow) {
        isBannerShow = true;
        QuibLog::Log(TAG, "bannerAD show");
        OnBannerShownEvent.Raise();
    }
    OnBannerLoadEvent.Raise();
    Report({"ad_Total_Banner_Loaded"});
    QuibLog::Log(TAG, "OnBannerAdLoadedEvent");
}

void AdsHandler::HandleBannerAdFailedToLoad(const Services::AdError& error) {
    OnBannerLoadFailEvent.Raise();
    QuibLog::Log(TAG, "OnBannerAdLoadFailedEvent:" + error.message);
    Report({"ad_Total_Banner_LoadFailed", error.message});
    LoadBenner();
    AddRequestFailTime(RequestType::Banner);
}

// Attached to the banner's click call-back, so it runs on a tap and raises the click event, not a
// shown one.
void AdsHandler::HandleBannerAdOpened() {
    QuibLog::Log(TAG, "OnBannerAdOpened");
    OnBannerClickEvent.Raise();
}

// The closed banner no longer counts as loaded, and a new load into the same object begins at
// once.
void AdsHandler::HandleBannerAdClosed() {
    QuibLog::Log(TAG, "OnBannerAdClosed");
    isBannerLoad_ = false;
    OnBannerCloseEvent.Raise();
    LoadBenner();
}

// The banner's "show" event for analytics is sent from here, once per paid call-back, whereas the
// full-screen formats send theirs when they open.
void AdsHandler::HandleBannerPaid(const Services::AdValue& value) {
    OnBannerPaidEvent.Raise(value, bannerAD);
    GameAnalytics::NewAdEvent("show", "banner", SDK_NAME, "ad_Total_Banner_Showed");
    engine::Log::Info("OnBannerAdShow event");
}

}  // namespace QuibGames::Bundles::Internal
