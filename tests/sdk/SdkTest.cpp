// The publisher's service layer on its own: start-up, consent, ad policy, ad handler, analytics,
// play time, versions and the crash hooks, all on the fixed-step clock and the local stand-ins.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <thread>

#include "../DriverLeaks.h"
#include "SDK/Ads/AdManager.h"
#include "SDK/Ads/AdsHandler.h"
#include "SDK/Analytics/AnalyticsManager.h"
#include "SDK/Analytics/FBMgr.h"
#include "SDK/Analytics/QuibSDKTime.h"
#include "SDK/GDPR/ConsentMgr.h"
#include "SDK/Internal/QuibSDKBundleBehaviour.h"
#include "SDK/QuibLog.h"
#include "SDK/SDKBundle.h"
#include "SDK/SDKComponents.h"
#include "SDK/Services/AdNetwork.h"
#include "SDK/Services/AnalyticsRecorder.h"
#include "SDK/Services/ConsentComponent.h"
#include "SDK/Services/CrashHandler.h"
#include "SDK/Services/MainThreadQueue.h"
#include "SDK/Services/Social.h"
#include "SDK/Tracking.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Window.h"

namespace fs = std::filesystem;
namespace svc = QuibGames::Bundles::Services;
using QuibGames::AdManager;
using QuibGames::Bundles::Internal::AdsHandler;
using QuibGames::Bundles::Internal::QuibSDKBundleBehaviour;
using QuibGames::Bundles::Internal::RequestType;
using QuibGames::Bundles::Internal::WaitRequest;

namespace {

// Gives each test a temporary directory for its store and user settings, and an engine to run on.
// SetUp does not load the scene, so a test can write settings and prefs first, then call Boot,
// then move time on with Run.
class SdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random suffix keeps test processes that run side by side out of each other's store
        // and settings.
        dir = fs::temp_directory_path() / ("quibsdk-test-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
        // The bundle looks for the user's file under this directory, so UserSettings writes below
        // it, and the settings of whoever runs the tests stay out of the results.
        setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
        RegisterSDKComponents();
        MakeEngine();
    }
    void TearDown() override {
        // The engine goes before its directory, since its store is the prefs.db inside. The
        // error_code form of remove_all keeps a failed removal from throwing out of TearDown.
        eng.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void MakeEngine() {
        // The old engine is destroyed before the new one is built; the assignment below alone
        // would have both alive at once, on the same prefs.db.
        eng.reset();
        engine::EngineOptions o;
        o.contentRoots = {SDK_TEST_CONTENT_DIR};
        o.prefsFile = dir / "prefs.db";
        eng = std::make_unique<engine::Engine>(std::move(o));
    }
    // Settings in the user's file, layered over the resource when the bundle starts.
    void UserSettings(const std::string& json) {
        fs::create_directories(dir / "munchlane");
        std::ofstream(dir / "munchlane" / "sdk-settings.json") << json;
    }
    void Boot() { ASSERT_TRUE(eng->LoadScene("Bundle")); }
    void Run(double seconds) { eng->RunSeconds(seconds); }
    QuibSDKBundleBehaviour* Bundle() { return QuibSDKBundleBehaviour::_instance.get(); }
    std::vector<std::string> Design() { return svc::AnalyticsRecorder::Instance().Events("gameanalytics"); }
    // Counts the design events whose whole id equals the name, so a longer id that merely begins
    // with it does not count. A line without an eventId reads as empty instead of throwing.
    size_t DesignCount(const std::string& name) {
        size_t n = 0;
        for (auto& l : svc::AnalyticsRecorder::Instance().lines)
            if (l.service == "gameanalytics" && l.event == "design" && l.values.value("eventId", "") == name) ++n;
        return n;
    }
    fs::path dir;
    std::unique_ptr<engine::Engine> eng;
};

TEST_F(SdkTest, StartUpRunsConsentThenAnalyticsAndAds) {
    engine::ScopedLogCapture log;
    Boot();
    EXPECT_TRUE(log.Contains(" QuibSDKBundle/QuibSDKBundle: Initializing GDPR"));
    EXPECT_FALSE(log.Contains("Initializing Ads")) << "consent has not answered yet";
    EXPECT_EQ(svc::AnalyticsRecorder::Instance().Count("gameanalytics", "initialize"), 1u)
        << "game analytics starts before consent answers";
    // Boot runs no step of its own, so consent can only answer from here on. The answer falls
    // within this half second and starts analytics and ads, once each.
    Run(0.5);
    EXPECT_EQ(log.Count("Initializing Analytics"), 1u);
    EXPECT_EQ(log.Count("Initializing Ads"), 1u);
    // The rewarded request waits behind the interstitial's, so both formats need this longer run
    // before they are ready.
    Run(2);
    EXPECT_TRUE(AdsHandler::Instance()->IsInterstitialADReady());
    EXPECT_TRUE(AdsHandler::Instance()->IsRewardADReady());
    EXPECT_EQ(DesignCount("ad_aa_Total_Event:ad_Total_Reward_Loaded"), 1u);
    EXPECT_NE(eng->world().Find("QuibSDKBundle")->GetComponent<QuibGames::Bundles::Internal::QuibCoDelegator>(), nullptr);
}

// The wait for consent is bounded: at 59.9 s ads have not started, at 60.1 s they have, and two
// more minutes show that the limit does not start them a second time.
TEST_F(SdkTest, WithoutAConsentAnswerAdsStartOnceAfterSixtySeconds) {
    UserSettings(R"({"consent": {"delay": -1}})");  // never answers
    engine::ScopedLogCapture log;
    Boot();
    Run(59.9);
    EXPECT_FALSE(log.Contains("Initializing Ads"));
    Run(0.2);
    EXPECT_EQ(log.Count("Initializing Ads"), 1u);
    Run(120);
    EXPECT_EQ(log.Count("Initializing Ads"), 1u);
}

// The status is set before Boot, so consent settles while the scene loads and ads start before a
// single step has run.
TEST_F(SdkTest, ConsentSettledAtOnceAndAgainLaterStartsTheServicesOnce) {
    svc::ConsentComponent::Instance().SetStatus(svc::ConsentStatus::Obtained);
    engine::ScopedLogCapture log;
    Boot();
    EXPECT_EQ(log.Count("Initializing Ads"), 1u) << "already obtained: the event is raised at once";
    Run(1);
    // The start is asked for twice, once by the status already held and once by the later answer;
    // the second call must find the services started and leave them alone.
    EXPECT_EQ(Bundle()->initSDKCalls, 2);
    EXPECT_EQ(log.Count("Initializing Ads"), 1u);
}

TEST_F(SdkTest, ARequiredConsentShowsTheForm) {
    // Status 2 leads to the form, and the form settles consent as status 3, which the log line
    // below names Obtained.
    UserSettings(R"({"consent": {"status": 2, "delay": 0.1, "statusAfterForm": 3}})");
    engine::ScopedLogCapture log;
    Boot();
    Run(0.5);
    EXPECT_EQ(svc::ConsentComponent::Instance().formsShown, 1);
    EXPECT_TRUE(log.Contains("Google Mobile Ads consent updated: Obtained"));
    EXPECT_EQ(log.Count("Initializing Ads"), 1u);
}

TEST_F(SdkTest, AFailedConsentIsReportedAndPlayGoesOn) {
    UserSettings(R"({"consent": {"status": 2, "delay": 0.1, "updateError": "network down"}})");
    engine::ScopedLogCapture log;
    Boot();
    // A failed update counts as an answer: ads start within this half second instead of waiting
    // for the sixty-second limit.
    Run(0.5);
    EXPECT_TRUE(log.Contains("Failed to gather consent with error: network down"));
    EXPECT_EQ(log.Count("Initializing Ads"), 1u);
}

TEST_F(SdkTest, ConsentCompletionsRunOnTheMainThread) {
    Boot();
    auto main = std::this_thread::get_id();
    // A default id stands for no thread, so a completion that never runs fails the comparison just
    // as one on the wrong thread does.
    std::thread::id ran;
    svc::ConsentComponent::Instance().Update({}, [&](std::optional<svc::FormError>) { ran = std::this_thread::get_id(); });
    Run(1);
    EXPECT_EQ(ran, main);
}

TEST_F(SdkTest, StartUpFailuresAndASecondBundle) {
    {
        engine::ScopedLogCapture log;
        // Here the bundle sits below another object. The scene itself still loads; the bundle
        // reports its place and stops before it asks for consent.
        ASSERT_TRUE(eng->LoadScene("Nested"));
        EXPECT_TRUE(log.Contains("QuibSDKBundle prefab HAS to be at the ROOT level!"));
        EXPECT_FALSE(log.Contains("Initializing GDPR"));
    }
    {
        eng->resources().SetRoots({dir});  // no settings here
        engine::ScopedLogCapture log;
        // The component starts up inside AddComponent, so the missing settings file is reported
        // without a step.
        eng->world().CreateObject("B")->AddComponent<QuibSDKBundleBehaviour>();
        EXPECT_TRUE(log.Contains("Can't find QuibSDKBundle Settings file."));
    }
    // The content directory has to be back before Boot, which finds the scene and its settings
    // there.
    eng->resources().SetRoots({SDK_TEST_CONTENT_DIR});
    Boot();
    auto* first = Bundle();
    auto* second = eng->world().CreateObject("Again");
    // The second bundle's object is destroyed inside AddComponent, which leaves the raw pointer
    // dangling. The handle turns empty instead, so it is what the test may still ask.
    engine::Handle<engine::GameObject> ref(second);
    second->AddComponent<QuibSDKBundleBehaviour>();
    EXPECT_FALSE(ref);
    EXPECT_EQ(Bundle(), first);
}

// The first launch holds interstitials for about 180 s: at 1 + 178.5 = 179.5 s none may show, at
// 180.5 s one may. After that the gap counts from the moment an ad closes.
TEST_F(SdkTest, FirstLaunchHoldsInterstitialsThenSpacesThem) {
    Boot();
    Run(1);  // initialised, interstitial loaded
    auto* ads = AdManager::Instance();
    ASSERT_TRUE(ads->IsInterstitialADReady());
    Run(178.5);
    EXPECT_FALSE(ads->IsInterstitialCanShow()) << "still inside the first launch's hold";
    Run(1.0);
    EXPECT_TRUE(ads->IsInterstitialCanShow());
    ads->ShowInterstitialAD();
    Run(2.1);  // the ad's duration; it closes and a new one loads
    // Now 2.7 s after the show, the ad has closed but its gap has not passed. The 9.5 s that
    // follow make it 12.2 s after the show, which is more than the ad's length and the ten seconds
    // together.
    Run(0.6);
    EXPECT_FALSE(ads->IsInterstitialCanShow());
    Run(9.5);
    EXPECT_TRUE(ads->IsInterstitialCanShow()) << "10 s after the last one closed";
    // The first launch has marked the store, and the mark is the value the next test sets to begin
    // as a later launch.
    EXPECT_EQ(eng->prefs().GetInt("AD_IS_FIRST_OPEN", 0), -1);
}

TEST_F(SdkTest, LaterLaunchesHoldSixtySeconds) {
    // The mark must be in the store before Boot, because the hold is chosen at start-up. With it,
    // an interstitial is refused at 59.5 s and allowed at 60.5 s.
    eng->prefs().SetInt("AD_IS_FIRST_OPEN", -1);
    Boot();
    Run(1);
    EXPECT_FLOAT_EQ(AdManager::Instance()->interIntervalTime, 60.0f);
    Run(58.5);
    EXPECT_FALSE(AdManager::Instance()->IsInterstitialCanShow());
    Run(1);
    EXPECT_TRUE(AdManager::Instance()->IsInterstitialCanShow());
}

TEST_F(SdkTest, TheRewardArrivesATenthOfAGameSecondAfterTheNetworkGrantsIt) {
    Boot();
    // Long enough for the rewarded ad to load; its request goes out only after the interstitial's
    // has delayed it.
    Run(2.5);
    bool done = false, failed = false;
    MyAdManager::ShowRewardAD(QuibGames::AdType::ADCollect, [&] { done = true; }, [&] { failed = true; });
    EXPECT_TRUE(AdManager::Instance()->IsPlayingAD());
    EXPECT_EQ(eng->clock().TimeScale(), 0.0) << "the advertisement covers the game";
    // The ad plays to its end although the game's time scale is 0, so its length does not depend
    // on the game clock.
    Run(2.0);  // the ad completes; the network grants the reward
    EXPECT_EQ(eng->clock().TimeScale(), 1.0);
    EXPECT_FALSE(done);
    // Stops the game between the network's grant and the reward. A whole second passes without it;
    // once time runs again, 0.12 s is enough for the tenth of a second.
    eng->clock().SetTimeScale(0);
    Run(1);
    EXPECT_FALSE(done) << "the delay runs on scaled time";
    eng->clock().SetTimeScale(1);
    Run(0.12);
    EXPECT_TRUE(done);
    EXPECT_FALSE(failed);
    EXPECT_EQ(AdManager::Instance()->RewardAdCount(), 1);
    EXPECT_EQ(DesignCount("ad_aa_Total_Event:ad_ADCollect_Reward_Done"), 1u);
    // One is among the counts that are reported, so the first reward sends this event besides the
    // revenue.
    EXPECT_EQ(svc::AnalyticsRecorder::Instance().Count("attribution", "ad_Reward_Count_1"), 1u);
    EXPECT_EQ(svc::AnalyticsRecorder::Instance().Count("attribution", "ad_revenue"), 1u);
}

TEST_F(SdkTest, AnAdClosedEarlyOrFailingToShowGivesNoReward) {
    Boot();
    auto settings = SDKBundle::SDKSettings();
    // Set after Boot, which loaded the settings copied here, and before any step, so the first
    // load already meets this script. It names only shows: the first stays up until it is closed
    // early, the second fails with a reason.
    svc::AdNetwork::Instance().Configure([&] {
        auto s = settings->adNetwork;
        s.script = {"show:close-early", "show:fail:broken creative"};
        return s;
    }());
    Run(2.5);
    int done = 0, failed = 0;
    MyAdManager::ShowRewardAD(QuibGames::AdType::HeartReward, [&] { ++done; }, [&] { ++failed; });
    ASSERT_TRUE(svc::AdNetwork::Instance().IsShowing());
    svc::AdNetwork::Instance().CloseEarly();
    Run(2);
    // Closing early calls neither callback: there is no reward, but it is not a failure either.
    // Another rewarded ad is loaded by the end of these two seconds.
    EXPECT_EQ(done, 0);
    EXPECT_EQ(failed, 0);
    ASSERT_TRUE(MyAdManager::IsRewardADReady());
    MyAdManager::ShowRewardAD(QuibGames::AdType::HeartReward, [&] { ++done; }, [&] { ++failed; });
    Run(0.1);
    EXPECT_EQ(done, 0);
    // A failed show does call the failure callback, once, and its reason becomes the last part of
    // the event id.
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(DesignCount("ad_aa_Total_Event:ad_Total_Reward_FailedShow:broken creative"), 1u);
}

TEST_F(SdkTest, ABannerHiddenAndShownAgainIsOnScreen) {
    Boot();
    Run(1);
    auto* h = AdsHandler::Instance();
    h->ShowBanner();
    Run(5);  // the banner waits out the other formats' requests, then loads and shows itself
    ASSERT_TRUE(h->IsBannerLoad());
    ASSERT_TRUE(h->bannerAD);
    EXPECT_TRUE(h->bannerAD->visible());
    h->HideBanner();
    EXPECT_FALSE(h->bannerAD->visible());
    EXPECT_FALSE(h->isBannerShow);
    // The banner is already loaded, so showing it again must make that same one visible at once;
    // no step runs before the check.
    h->ShowBanner();
    EXPECT_TRUE(h->isBannerShow);
    EXPECT_TRUE(h->bannerAD->visible()) << "shown again after it was hidden";
}

TEST_F(SdkTest, AnInterstitialThatFailsToShowIsLoadedAgain) {
    // Begins as a later launch, so the hold is 60 s and not the first launch's 180 s.
    eng->prefs().SetInt("AD_IS_FIRST_OPEN", -1);
    Boot();
    auto settings = SDKBundle::SDKSettings();
    svc::AdNetwork::Instance().Configure([&] {
        auto s = settings->adNetwork;
        // Entries are used in order: the interstitial and the rewarded ad fill, the first show
        // fails, and the next load fills. The last show is not reached.
        s.script = {"load:fill", "load:fill", "show:fail:no creative", "load:fill", "show:complete"};
        return s;
    }());
    Run(60.5);  // past the later launch's hold, both formats loaded
    auto* ads = AdManager::Instance();
    ASSERT_TRUE(ads->IsInterstitialCanShow());
    ads->ShowInterstitialAD();
    Run(0.1);
    EXPECT_EQ(DesignCount("ad_aa_Total_Event:ad_Total_Interstitial_FailedShow:no creative"), 1u);
    Run(3);
    // One request at start-up and one after the failed show; without the second, no interstitial
    // would be ready again.
    EXPECT_EQ(DesignCount("ad_aa_Total_Event:ad_Total_Interstitial_Request"), 2u);
    EXPECT_TRUE(ads->IsInterstitialADReady()) << "a new interstitial after the failed show";
}

TEST_F(SdkTest, ClicksWithoutAnAdAreReportedOncePerFiveSeconds) {
    auto s = std::make_shared<QuibGames::Bundles::Internal::SDKBundleSettings>();
    Boot();
    svc::AdNetwork::Instance().Configure([] {
        QuibGames::Bundles::Internal::AdNetworkSettings a;
        // With a fill rate of 0 no load succeeds, so each click below finds no ad.
        a.fillRate = 0;
        return a;
    }());
    Run(1);
    bool called = false;
    MyAdManager::ShowRewardAD(QuibGames::AdType::BuyProp, [&] { called = true; });
    Run(1);
    MyAdManager::ShowRewardAD(QuibGames::AdType::BuyProp, [&] { called = true; });
    // Two clicks one second apart give one report of each kind.
    EXPECT_EQ(DesignCount("ad_aa_Total_Event:ad_BuyProp_Reward_BtnClick"), 1u);
    EXPECT_EQ(DesignCount("ad_aa_Total_Event:ad_Total_Reward_Not_Load"), 1u);
    EXPECT_EQ(DesignCount("ad_aa_Total_Event:ad_BuyProp_Reward_Not_Load"), 1u);
    // Puts the third click 1 + 4.5 = 5.5 s after the first, past the five seconds, so it is
    // reported again.
    Run(4.5);
    MyAdManager::ShowRewardAD(QuibGames::AdType::BuyProp, [&] { called = true; });
    EXPECT_EQ(DesignCount("ad_aa_Total_Event:ad_Total_Reward_Not_Load"), 2u);
    EXPECT_FALSE(called);
}

TEST_F(SdkTest, OnlyTheListedCountsAreReported) {
    Boot();
    Run(1);
    // Each call stores the count, but only 1, 5, 10, 15 and 20 send an event; the store therefore
    // ends at 21 while five events went out.
    for (int i = 1; i <= 21; ++i) AdManager::Instance()->SetRewardAdCount(i);
    std::vector<std::string> sent;
    // Other attribution events are recorded as well, so only those with this prefix are compared.
    for (auto& e : svc::AnalyticsRecorder::Instance().Events("attribution"))
        if (e.rfind("ad_Reward_Count_", 0) == 0) sent.push_back(e);
    EXPECT_EQ(sent, (std::vector<std::string>{"ad_Reward_Count_1", "ad_Reward_Count_5", "ad_Reward_Count_10",
                                              "ad_Reward_Count_15", "ad_Reward_Count_20"}));
    EXPECT_EQ(eng->prefs().GetInt("PLAYER_AD_COUNT"), 21);
}

TEST(WaitRequests, FailuresAddZeroThenDoublingDelays) {
    engine::Engine eng;
    WaitRequest w(RequestType::Inter);
    std::vector<double> added;
    // No frame runs in this loop, so each difference is just the delay that failure added. After
    // five failures the wait is 0 + 1 + 2 + 4 + 8 = 15 s.
    for (int i = 0; i < 5; ++i) {
        double before = w.WaitLeft();
        w.AddFailTime();
        added.push_back(w.WaitLeft() - before);
    }
    EXPECT_EQ(added, (std::vector<double>{0, 1, 2, 4, 8}));
    EXPECT_FALSE(w.IsReadyRequest());
    // Clears the whole wait and the count of failures, not only the last one.
    w.RemoveFailTime();
    EXPECT_EQ(w.WaitLeft(), 0.0);
    EXPECT_TRUE(w.IsReadyRequest());
    EXPECT_EQ(w.RequestCount, 0);
}

TEST(WaitRequests, ADelayCountsDownOnTheGamesTime) {
    engine::Engine eng;
    WaitRequest w(RequestType::Reward);
    w.AddDelayTime();
    // Thirty frames are half a second at the fixed sixty steps a second. The second delay adds to
    // what is left instead of replacing it, so 0.5 + 1 = 1.5 s, or 90 frames, remain.
    eng.RunFrames(30);
    w.AddDelayTime();  // half a second left, and one more
    EXPECT_NEAR(w.WaitLeft(), 1.5, 1e-9);
    eng.clock().SetTimeScale(0);
    eng.RunFrames(200);
    EXPECT_FALSE(w.IsReadyRequest()) << "paused with the game";
    eng.clock().SetTimeScale(1);
    // The 200 frames at time scale 0 took nothing off the wait, so it still needs all 90: after 89
    // it is not ready, and the next one ends it.
    eng.RunFrames(89);
    EXPECT_FALSE(w.IsReadyRequest());
    eng.RunFrames(1);
    EXPECT_TRUE(w.IsReadyRequest());
}

TEST_F(SdkTest, RequestsStaggerTheOtherFormatsAndFailuresRetry) {
    Boot();
    svc::AdNetwork::Instance().Configure([] {
        QuibGames::Bundles::Internal::AdNetworkSettings a;
        // Each load answers 0.2 s after its request, so each of the three short runs further down
        // takes in exactly one failure. Once the three entries are used up, loads fill again.
        a.loadLatency = 0.2;
        a.script = {"load:fail:one", "load:fail:two", "load:fail:three"};
        return a;
    }());
    Run(0.3);  // initialised: interstitial then rewarded requested
    auto* h = AdsHandler::Instance();
    // The interstitial request added 1 s to the rewarded and banner waits, so the rewarded one waits.
    EXPECT_EQ(DesignCount("ad_aa_Total_Event:ad_Total_Interstitial_Request"), 1u);
    EXPECT_EQ(DesignCount("ad_aa_Total_Event:ad_Total_Reward_Request"), 0u);
    EXPECT_GT(h->Request(RequestType::Banner)->WaitLeft(), 0.0);
    EXPECT_EQ(h->Request(RequestType::Inter)->WaitLeft(), 0.0);
    // Each failure restarts the load before its delay is added, so a retry goes out at once while
    // the wait is 0: after the first failure (adds 0 s) and after the second (then adds 1 s).
    Run(0.15);
    EXPECT_EQ(DesignCount("ad_aa_Total_Event:ad_Total_Interstitial_LoadFailed:one"), 1u);
    EXPECT_EQ(DesignCount("ad_aa_Total_Event:ad_Total_Interstitial_Request"), 2u);
    Run(0.2);
    EXPECT_EQ(DesignCount("ad_aa_Total_Event:ad_Total_Interstitial_LoadFailed:two"), 1u);
    EXPECT_EQ(DesignCount("ad_aa_Total_Event:ad_Total_Interstitial_Request"), 3u);
    EXPECT_EQ(h->Request(RequestType::Inter)->RequestCount, 2);
    Run(0.2);
    EXPECT_EQ(DesignCount("ad_aa_Total_Event:ad_Total_Interstitial_LoadFailed:three"), 1u);
    EXPECT_EQ(h->Request(RequestType::Inter)->RequestCount, 3);
    EXPECT_EQ(DesignCount("ad_aa_Total_Event:ad_Total_Interstitial_Request"), 3u) << "now the retry waits";
    // The second failure left a wait of 1 s, of which about 0.2 s has passed, and the third adds 2
    // s, so about 2.8 s remain.
    EXPECT_GT(h->Request(RequestType::Inter)->WaitLeft(), 2.0);
    // Outlasts that wait and the 0.2 s of the load that follows it.
    Run(4);
    EXPECT_EQ(h->Request(RequestType::Inter)->RequestCount, 0) << "a success resets the count";
    EXPECT_TRUE(h->IsInterstitialADReady());
    EXPECT_FLOAT_EQ(h->GetBannerHeigh(), 50.0f);
}

// The services' waits call into the bundle's handlers: they go with it, so a load still on its way
// when the bundle goes never answers.
TEST_F(SdkTest, ALoadOnItsWayWhenTheBundleGoesNeverAnswers) {
    Boot();
    svc::AdNetwork::Instance().Configure([] {
        QuibGames::Bundles::Internal::AdNetworkSettings a;
        a.loadLatency = 1.0;
        return a;
    }());
    Run(0.3);
    // Makes sure a load is really under way; without a request, the final check would pass for the
    // wrong reason.
    ASSERT_EQ(DesignCount("ad_aa_Total_Event:ad_Total_Interstitial_Request"), 1u);
    eng->world().Destroy(&Bundle()->gameObject());
    // Three seconds outlast the one-second latency, so an answer that survived the bundle would
    // have been recorded by now.
    Run(3);
    EXPECT_EQ(DesignCount("ad_aa_Total_Event:ad_Total_Interstitial_Loaded"), 0u);
}

TEST_F(SdkTest, MinuteEventsFollowPlayTime) {
    Boot();
    eng->Step();  // the tracker starts with its first frame
    EXPECT_EQ(DesignCount("minutes_thousand:0"), 1u);
    EXPECT_EQ(DesignCount("minutes:0"), 1u);
    eng->clock().SetTimeScale(0);
    Run(120);
    EXPECT_EQ(DesignCount("minutes_thousand:1"), 0u) << "no play time while the game is stopped";
    eng->clock().SetTimeScale(1);
    // The two stopped minutes left nothing behind: it takes a full minute of play from here to
    // reach minute 1.
    Run(60);
    EXPECT_EQ(DesignCount("minutes_thousand:1"), 1u);
    auto* t = QuibGames::Bundles::Internal::Analytics::QuibSDKTime::Current();
    // Jumps ahead so that the next minute is number 300 and completes the thirtieth ten-minute
    // step, without running five hours of play.
    t->SetCountMinutes(299);
    t->SetCount10Minutes(29);
    // The counts below must cover only what is sent from minute 300 on.
    svc::AnalyticsRecorder::Instance().Clear();
    Run(60.1);
    EXPECT_EQ(t->CountMinutes(), 300);
    EXPECT_EQ(svc::AnalyticsRecorder::Instance().Count("attribution", "minutes_10"), 1u);
    EXPECT_EQ(DesignCount("minutes_thousand:300"), 0u);
    Run(60);
    // The list holds everything since the Clear, so it shows that minute 300 sent nothing to game
    // analytics either.
    EXPECT_TRUE(svc::AnalyticsRecorder::Instance().Events("gameanalytics").empty()) << "minute 301 sends nothing";
    EXPECT_EQ(eng->prefs().GetInt("QuibSDK_COUNT_MINUTE_KEY"), 301);
}

// Events tracked before the service is up wait in two lists, those without attributes in one and
// those with them in the other. The start sends the plain list first, so with_attrs, tracked
// first, goes out last.
TEST_F(SdkTest, SocialEventsWaitForTheServiceSimpleOnesFirst) {
    auto& fb = QuibGames::Bundles::Internal::Analytics::FBMgr::Instance();
    SDKBundle::TrackFaceBookCustomEvent("with_attrs", "k", std::any(1));
    SDKBundle::TrackFaceBookCustomEvent("plain_a", EventMap{});
    SDKBundle::TrackFaceBookCustomEvent("plain_b", "", std::any());
    EXPECT_EQ(fb.storedEvent.size(), 2u);
    EXPECT_EQ(fb.storedComplexEvent.size(), 1u);
    Boot();
    Run(1);
    std::vector<std::string> events;
    // Start-up records social events of its own, so only the three tracked above are compared, in
    // the order they went out.
    for (auto& e : svc::AnalyticsRecorder::Instance().Events("social"))
        if (e == "with_attrs" || e.rfind("plain", 0) == 0) events.push_back(e);
    EXPECT_EQ(events, (std::vector<std::string>{"plain_a", "plain_b", "with_attrs"}));
    // With the service up, an event goes straight out and is not stored.
    SDKBundle::TrackFaceBookCustomEvent("after", EventMap{});
    EXPECT_TRUE(fb.storedEvent.empty());
    EXPECT_EQ(svc::AnalyticsRecorder::Instance().Count("social", "after"), 1u);
    // False means the game is hidden behind the service's own screen, which stops the game clock;
    // true sets it running again.
    svc::Social::ShowOwnScreen(false);
    EXPECT_EQ(eng->clock().TimeScale(), 0.0);
    svc::Social::ShowOwnScreen(true);
    EXPECT_EQ(eng->clock().TimeScale(), 1.0);
}

TEST_F(SdkTest, MinimisingAndRestoringTheWindowPausesAndResumes) {
    GlDriverAllocationsIgnored driver;
    // The last argument keeps a video driver that the environment already names.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The first start of the service fails, so the event tracked below has to be held until a
    // later start succeeds.
    UserSettings(R"({"social": {"initDelay": 0.2, "failInit": true}})");
    Boot();
    Run(1);
    ASSERT_FALSE(svc::Social::IsInitialized());
    SDKBundle::TrackFaceBookCustomEvent("held", EventMap{});
    engine::Window window;
    if (!window.Open({})) GTEST_SKIP() << "no video driver with a GL context here";
    // Takes in whatever events opening the window raised, so each step below answers only to its
    // own.
    window.PumpEvents(*eng);
    // The service would start now; only a resume asks it again.
    svc::Social::Configure(QuibGames::Bundles::Internal::SocialSettings{0.2, false});
    auto activations = [] { return svc::AnalyticsRecorder::Instance().Count("social", "activate_app"); };
    struct Step { bool shown; bool pausedAfter; size_t activationsAfter; const char* what; };
    for (auto step : {Step{false, true, 0, "minimised: paused, nothing sent"},
                      Step{true, false, 1, "restored: the failed start is tried again and activates the app"},
                      Step{true, false, 1, "restored again without a pause: no second resume"},
                      Step{false, true, 1, "minimised again"},
                      Step{true, false, 2, "each resume records an activation"}}) {
        window.PostShown(step.shown);
        ASSERT_TRUE(window.PumpEvents(*eng));
        // Covers the 0.2 s the service needs to start, so the activation after a retried start is
        // recorded before the checks.
        Run(0.5);
        EXPECT_EQ(window.paused(), step.pausedAfter) << step.what;
        EXPECT_EQ(activations(), step.activationsAfter) << step.what;
    }
    EXPECT_TRUE(svc::Social::IsInitialized());
    EXPECT_EQ(svc::AnalyticsRecorder::Instance().Count("social", "held"), 1u) << "the held event went out at the start";
}

TEST_F(SdkTest, EventFormsAndTheFiveValueError) {
    engine::ScopedLogCapture log;
    // The fifth value brings an error line, yet the event is still sent with all five joined to
    // its name by colons.
    SDKBundle::TrackCustomEvent("e", EventValues{1, 2, 3, 4, 5});
    EXPECT_EQ(log.Count(" QuibSDKBundle/Event Error: More than  4 events count, please use other methods!"), 1u);
    EXPECT_EQ(DesignCount("e:1:2:3:4:5"), 1u);
    // A map sends one event for each entry, with the key and the value joined to the name.
    SDKBundle::TrackCustomEvent("m", EventMap{{"a", 1}, {"b", std::string("x")}});
    EXPECT_EQ(DesignCount("m:a:1"), 1u);
    EXPECT_EQ(DesignCount("m:b:x"), 1u);
    SDKBundle::TrackCustomEvent("none", EventMap{});
    EXPECT_EQ(DesignCount("none"), 0u) << "an empty map sends nothing";
    SDKBundle::GameLevelEvent(1, 12);
    SDKBundle::GameSuccess("12", 300);
    SDKBundle::OnGameStarted("12");
    EXPECT_EQ(DesignCount("level:1:12"), 1u);
    EXPECT_EQ(DesignCount("GameSuccess:12:300"), 1u);
    EXPECT_EQ(DesignCount("GameStarted:12"), 1u);
    EXPECT_EQ(SDKBundle::GetExportName(), "SDKBundle_Lite_v1.5.1");
}

TEST(QuibLogLevels, EachLevelLetsItsLinesThrough) {
    struct Case { QuibLogLevel level; bool info, warning, error; };
    for (auto c : {Case{QuibLogLevel::DEBUG, true, true, true}, Case{QuibLogLevel::WARNING, false, true, true},
                   Case{QuibLogLevel::ERROR, false, false, true}}) {
        QuibLog::Initialize(c.level);
        // A new capture for each level, so lines let through by the level before do not count.
        engine::ScopedLogCapture log;
        QuibLog::Log("T", "i");
        QuibLog::LogW("T", "w");
        QuibLog::LogE("T", "e");
        EXPECT_EQ(log.Contains(" QuibSDKBundle/T: i"), c.info);
        EXPECT_EQ(log.Contains(" QuibSDKBundle/T: w"), c.warning);
        EXPECT_EQ(log.Contains(" QuibSDKBundle/T: e"), c.error);
    }
    QuibLog::DisableLogs();
    EXPECT_FALSE(QuibLog::IsLogsEnabled());
    // The switch outlasts this test, and others read the log.
    QuibLog::EnableLogs();
}

TEST(Versions, CompareLikeTheStoreDoes) {
    using R = VersionComparisonResult;
    struct Case { const char* a; const char* b; R want; };
    // Parts compare as numbers, so 1.10 is above 1.9 and beta2 below beta10, and beta03 equals
    // beta3. A missing part or one that is no number counts as 0, and a beta comes before its
    // release.
    for (auto c : {Case{"1.2.0", "1.2", R::Equal}, Case{"1.10", "1.9", R::Greater}, Case{"1.2-beta1", "1.2", R::Lesser},
                   Case{"1.2-beta2", "1.2-beta10", R::Lesser}, Case{"1.2-beta3", "1.2-beta03", R::Equal},
                   Case{"1.x", "1.0", R::Equal}, Case{"2", "10", R::Lesser}, Case{"1.2", "1.2-beta5", R::Greater}})
        EXPECT_EQ(Tracking::CompareVersions(c.a, c.b), c.want) << c.a << " vs " << c.b;
}

TEST_F(SdkTest, FrameRateAndDeveloperLabels) {
    Boot();
    EXPECT_TRUE(Bundle()->OnGUI().empty());
    // The labels are built from the settings at each OnGUI call, so a change shows without
    // starting the bundle again.
    Bundle()->_Settings->enableDevMode = true;
    auto labels = Bundle()->OnGUI();
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].text, "") << "the frame rate is not measured";
    EXPECT_EQ(labels[1].text, "Dev Test");
    EXPECT_EQ(labels[1].y, 60.0f);
    Bundle()->_Settings->enableFPS = true;
    // Gives the measurement frames to work on; at sixty steps a second each takes 1000 / 60 =
    // 16.67 ms.
    Run(1);
    EXPECT_EQ(Bundle()->fpsText, "FPS: 60.00 (16.67 ms)");
    // A rate below one is written without its leading zero.
    EXPECT_EQ(QuibSDKBundleBehaviour::FpsText(0.5f, 2000.0f), "FPS: .50 (2000.00 ms)");
}

TEST_F(SdkTest, CrashCallBacksFlushTheStore) {
    engine::ScopedLogCapture log;
    Boot();
    EXPECT_TRUE(log.Contains("【CrashCallBack :Try InitCarshCallBack"));
    EXPECT_TRUE(log.Contains("【CrashCallBack :InitCarshCallBack"));
    EXPECT_TRUE(svc::CrashHandler::Installed());
    // Leaves a change waiting, without which the flush below could not be told from doing nothing.
    // No step may come between, since a finished frame commits the store too.
    eng->prefs().SetInt("Gold", 7);
    // The message finds its method by these exact strings, odd spelling included; SendMessage
    // returns false for a name the object does not answer to.
    EXPECT_TRUE(eng->world().SendMessage("CrashCallBack", "CarshCallBack"));
    EXPECT_TRUE(log.Contains("【CrashCallBack :CarshCallBack"));
    EXPECT_FALSE(eng->prefs().HasPendingChanges()) << "the store was flushed";
    EXPECT_TRUE(eng->world().SendMessage("CrashCallBack", "CarshHandle"));
    EXPECT_FALSE(eng->world().SendMessage("CrashCallBack", "Nope"));
}

// Secrets from the environment and the user's file must never reach the log or the analytics file.
TEST_F(SdkTest, NoSecretReachesTheLogOrTheAnalyticsFile) {
    const std::map<std::string, std::string> secrets = {
        {"maxSDKKey", "k3y-MAX-0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_-0123456789abcd"},
        {"SingularSecretkey", "0fabf4db4fc9e28984e52b5d08b5f9df"},
        {"clientToken", "tok_5ecret_client_token"},
        {"gameAnalyticsAndroidSecretKey", "ga-android-secret-value"},
    };
    // Set before Boot, because the settings are put together when the bundle starts.
    for (auto& [k, v] : secrets) setenv(("MUNCHLANE_SDK_" + k).c_str(), v.c_str(), 1);
    { std::ofstream(dir / "munchlane" / "sdk-settings.json") << ""; }
    fs::create_directories(dir / "munchlane");
    // The number given for maxSDKKey is refused, so the value from the environment stands; the 86
    // characters reported below are its length.
    std::ofstream(dir / "munchlane" / "sdk-settings.json")
        << R"({"gameAnalyticsIosSecretKey": "ios-secret-from-file", "maxSDKKey": 42})";
    auto file = dir / "analytics.jsonl";
    svc::AnalyticsRecorder::Instance().SetFile(file);
    engine::ScopedLogCapture log;
    Boot();
    Run(2);
    // Runs an ad and an event so that the log and the file have real traffic to search.
    MyAdManager::ShowRewardAD(QuibGames::AdType::FreeGold, [] {});
    Run(3);
    SDKBundle::TrackCustomEvent("after", EventValues{});
    auto settings = SDKBundle::SDKSettings();
    ASSERT_EQ(settings->SingularSecretkey, secrets.at("SingularSecretkey")) << "the environment layer applies";
    ASSERT_EQ(settings->gameAnalyticsIosSecretKey, "ios-secret-from-file") << "the user's file applies";
    // Puts the description of the settings into the log as well, so its masking of the secrets
    // falls under the search below.
    for (auto& line : settings->Describe()) engine::Log::Info(line);
    std::ifstream in(file);
    std::string analytics((std::istreambuf_iterator<char>(in)), {});
    // An empty file would pass the search without showing anything.
    ASSERT_FALSE(analytics.empty());
    std::vector<std::string> all = settings->SecretValues();
    // Four from the environment and one from the user's file; a secret missing from this list
    // would go unsearched.
    EXPECT_EQ(all.size(), 5u);
    for (auto& secret : all) {
        EXPECT_EQ(analytics.find(secret), std::string::npos) << "in analytics.jsonl";
        for (auto& l : log.Texts()) EXPECT_EQ(l.find(secret), std::string::npos) << l;
    }
    EXPECT_TRUE(log.Contains("maxSDKKey = (set, 86 characters)"));
    EXPECT_TRUE(log.Contains("\"maxSDKKey\" has the wrong type")) << "a bad value in the file is reported by name only";
    // The environment outlasts the test, and settings loaded later in this process would pick the
    // values up.
    for (auto& [k, v] : secrets) unsetenv(("MUNCHLANE_SDK_" + k).c_str());
}

// A value of the wrong type in the user's file is reported by its key and the other settings apply;
// it once ended the game with an exception of the JSON library.
TEST_F(SdkTest, AUserSettingOfTheWrongTypeIsReportedAndTheRestApplies) {
    UserSettings(R"({"bannerBGColor": [1, "red", 0, 1],
                    "adNetwork": {"fillRate": "high"},
                    "social": {"initDelay": [0.5]},
                    "consent": {"delay": 0.25},
                    "interstitialIntervalTime": 12})");
    engine::ScopedLogCapture log;
    Boot();
    auto settings = SDKBundle::SDKSettings();
    ASSERT_TRUE(settings);
    // The report names the outermost key: a wrong fillRate is reported as adNetwork and a wrong
    // initDelay as social.
    for (const char* key : {"bannerBGColor", "adNetwork", "social"})
        EXPECT_TRUE(log.Contains(std::string("\"") + key + "\" holds a value of the wrong type")) << key;
    EXPECT_DOUBLE_EQ(settings->consent.delay, 0.25);
    EXPECT_FLOAT_EQ(settings->interstitialIntervalTime, 12);
    EXPECT_DOUBLE_EQ(settings->adNetwork.fillRate, 1.0) << "kept from the resource";
}

TEST_F(SdkTest, AnAdScriptEntryThatIsNoOutcomeIsLeftOut) {
    UserSettings(R"({"adNetwork": {"script": ["load:fill", 3, "show:maybe", "show:fail:timeout"]}})");
    engine::ScopedLogCapture log;
    Boot();
    auto settings = SDKBundle::SDKSettings();
    ASSERT_TRUE(settings);
    // The entries that are kept stay in their order, and the text after "show:fail:" is a free
    // reason, so "timeout" is accepted.
    EXPECT_EQ(settings->adNetwork.script, (std::vector<std::string>{"load:fill", "show:fail:timeout"}));
    // The 3 in this message is the entry's value, not its place, which is second in the list. A
    // text entry is reported in quotes, as the next line shows.
    EXPECT_TRUE(log.Contains("adNetwork.script entry 3 is not an ad outcome; left out"));
    EXPECT_TRUE(log.Contains("adNetwork.script entry \"show:maybe\" is not an ad outcome; left out"));
}

}  // namespace
