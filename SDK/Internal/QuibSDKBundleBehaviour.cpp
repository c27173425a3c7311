/*
 * Boots the service layer from one scene object and measures the frame rate. Awake loads the
 * settings, configures the services and starts both the consent request and a timeout. The consent
 * answer leads to the tracking question or straight to InitSDK; the tracking answer and the
 * timeout lead there as well, and the first call to arrive does the work. Until Awake has passed
 * its checks started_ stays false, which keeps Update, the resume handler and the service clean-up
 * idle.
 */
#include "SDK/Internal/QuibSDKBundleBehaviour.h"

#include <cmath>
#include <cstdio>

#include "SDK/Ads/AdManager.h"
#include "SDK/Analytics/AnalyticsManager.h"
#include "SDK/Analytics/QuibSDKTime.h"
#include "SDK/GDPR/ConsentMgr.h"
#include "SDK/Internal/Singleton.h"
#include "SDK/SDKBundle.h"
#include "SDK/Services/AdNetwork.h"
#include "SDK/Services/ConsentComponent.h"
#include "SDK/Services/MainThreadQueue.h"
#include "SDK/Services/Social.h"
#include "SDK/Tracking.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Singletons.h"

namespace QuibGames::Bundles::Internal {

// The queued answers run here, inside the frame loop, so their handlers can touch engine objects
// without locks of their own.
void ServiceHost::Update() {
    Services::MainThreadQueue::Instance().Drain();
}

namespace {
// Rounds to two decimals, a half to the even neighbour.
float Round2(float v) { return static_cast<float>(std::nearbyint(static_cast<double>(v) * 100.0) / 100.0); }
}  // namespace

// Builds the label from two numbers: 59.94 and 16.68 give "FPS: 59.94 (16.68 ms)".
std::string QuibSDKBundleBehaviour::FpsText(float f, float ms) {
    // The format "{0:.00}": two decimals, no leading zero below 1.
    auto two = [](float v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
        std::string s = buf;
        // 0.5 prints as "0.50" and becomes ".50"; the next line turns "-0.50" into "-.50" and
        // keeps the sign.
        if (s.rfind("0.", 0) == 0) s.erase(0, 1);
        if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
        return s;
    };
    return "FPS: " + two(f) + " (" + two(ms) + " ms)";
}

void QuibSDKBundleBehaviour::Awake() {
    if (gameObject().parent() != nullptr) {
        engine::Log::Error("QuibSDKBundle prefab HAS to be at the ROOT level!");
        return;
    }
    _Settings = SDKBundleSettings::Load();
    if (!_Settings) {
        engine::Log::Error("Can't find QuibSDKBundle Settings file.");
        return;
    }
    // A second bundle, as when its scene loads again, removes its own object and leaves the first
    // in charge.
    if (auto* other = _instance.get(); other && other != this) {
        engine::Engine::Get().world().Destroy(&gameObject());
        return;
    }
    _instance = this;
    SDKBundle::SetSettings(_Settings);
    // The services get their settings before consent is asked for and before ads start, since both
    // work through them.
    Services::AdNetwork::Instance().Configure(_Settings->adNetwork);
    Services::ConsentComponent::Instance().Configure(_Settings->consent);
    Services::Social::Configure(_Settings->social);
    gameObject().AddComponent<ServiceHost>();
    gameObject().AddComponent<QuibCoDelegator>();
    gameObject().AddComponent<Analytics::QuibSDKTime>();
    // Keeps the object, with its timers and event handlers, across scene changes.
    engine::Engine::Get().world().DontDestroyOnLoad(&gameObject());
    started_ = true;
    QuibLog::Log(TAG, "Initializing GDPR");
    // The timeout starts before consent is requested, because an early answer may already need to
    // restart or stop it.
    waitCallBack.Start(waitCallBackTime, [this] { InitSDK(); });
    // Must come before Init below, which raises this event at once if ads may already be
    // requested.
    consentToken_ = GDPR::ConsentMgr::Instance().ConsentCallBackEvent.Add([this] { OnConsetnCallBack(); });
    GDPR::ConsentMgr::Instance().Init();
    QuibLog::Initialize(QuibLogLevel);
    Analytics::AnalyticsManager::InstantiateGameAnalytics();
}

void QuibSDKBundleBehaviour::OnDestroy() {
    // A token of 0 means nothing was subscribed, as in a bundle that left Awake early.
    if (consentToken_) GDPR::ConsentMgr::Instance().ConsentCallBackEvent.Remove(consentToken_);
    if (trackToken_) Tracking::callBackEvent->Remove(trackToken_);
    consentToken_ = trackToken_ = 0;
    // The services' waits (an advertisement loading, a delayed request) call back into this bundle's
    // handlers; they go with it, so a bundle made after it in the same process never runs them.
    if (started_) {
        // Tied to started_ because a duplicate bundle is destroyed too, and must not stop the
        // waits of the one still running.
        Services::AdNetwork::Instance().StopWaits();
        Services::ConsentComponent::Instance().StopWaits();
        Services::Social::StopWaits();
    }
}

void QuibSDKBundleBehaviour::Load(const nlohmann::json& values, std::string& error) {
    if (auto it = values.find("logLevel"); it != values.end()) {
        // A value that is not a string becomes an empty text, which matches no level and so ends
        // in the error; the level then stays as it was.
        std::string level = it->is_string() ? it->get<std::string>() : "";
        if (level == "ERROR") QuibLogLevel = ::QuibLogLevel::ERROR;
        else if (level == "WARNING") QuibLogLevel = ::QuibLogLevel::WARNING;
        else if (level == "DEBUG") QuibLogLevel = ::QuibLogLevel::DEBUG;
        else error = "\"logLevel\" must be ERROR, WARNING or DEBUG";
    }
}

void QuibSDKBundleBehaviour::OnConsetnCallBack() {
    // The tracking answer gets a whole wait of its own.
    if (waitCallBack.Running()) waitCallBack.Restart();
    // Consent can call back more than once; the token keeps this to one subscription, and
    // OnDestroy uses it to remove the handler.
    if (!trackToken_) trackToken_ = Tracking::callBackEvent->Add([this] { OnTrackCallBack(); });
    // If tracking has to be asked for, InitSDK waits for OnTrackCallBack or the timeout. With the
    // default 60 s, a consent answer at 50 s moves the timeout to 110 s.
    if (Tracking::TryIsAdvertisingTracking())
        Tracking::TryRequestTracking();
    else
        InitSDK();
}

void QuibSDKBundleBehaviour::InitSDK() {
    // Counts the calls that the next line turns away as well.
    ++initSDKCalls;
    // Having a value is the mark, not the value itself: false already means that the start was
    // made. It is set before the work, so a call made during that work returns here.
    if (_isInitialized.has_value()) return;
    _isInitialized = false;
    // The start is under way, so the timeout has nothing left to do; once stopped, a later consent
    // callback does not restart it.
    waitCallBack.Stop();
    Analytics::AnalyticsManager::Initialize(_Settings, false);
    QuibLog::Log(TAG, "Initializing Analytics");
    QuibGames::AdManager::Instance()->Init();
    QuibLog::Log(TAG, "Initializing Ads");
}

void QuibSDKBundleBehaviour::Update() {
    if (!started_) return;
    auto& clock = engine::Engine::Get().clock();
    if (_Settings && _Settings->enableFPS) {
        ++intervalFrameCount;
        // Unscaled time, so a time scale of 0 does not stop the measurement.
        elapsedIntervalTime += static_cast<float>(clock.UnscaledDeltaTime());
        // Averages over at least half a second by default: 30 frames in 0.5 s give 60 FPS and
        // 16.67 ms. Both sums then start again from zero.
        if (elapsedIntervalTime >= updateInterval) {
            frameMS = Round2(elapsedIntervalTime * 1000.0f / static_cast<float>(intervalFrameCount));
            fps = Round2(static_cast<float>(intervalFrameCount) / elapsedIntervalTime);
            intervalFrameCount = 0;
            elapsedIntervalTime = 0;
            fpsText = FpsText(fps, frameMS);
        }
    }
}

// Reads the interval still being gathered, unlike fps, which holds the last finished one. Right
// after a reset the sums are zero, and the check avoids dividing by them.
float QuibSDKBundleBehaviour::GetIntervalFPS() const {
    return elapsedIntervalTime > 0 ? Round2(static_cast<float>(intervalFrameCount) / elapsedIntervalTime) : 0;
}
float QuibSDKBundleBehaviour::GetIntervalFrameMS() const {
    return intervalFrameCount > 0 ? Round2(elapsedIntervalTime * 1000.0f / static_cast<float>(intervalFrameCount)) : 0;
}
std::string QuibSDKBundleBehaviour::GetFPSText() const { return FpsText(GetIntervalFPS(), GetIntervalFrameMS()); }

std::vector<GuiLabel> QuibSDKBundleBehaviour::OnGUI() const {
    // Either flag brings up both labels; without settings there are none.
    if (!_Settings || !(_Settings->enableFPS || _Settings->enableDevMode)) return {};
    return {{fpsText, 40, 0, 200, 100}, {"Dev Test", 40, 60, 200, 100}};
}

void QuibSDKBundleBehaviour::OnApplicationPause(bool paused) {
    // Pausing itself needs no work here; the return to the foreground is passed on to analytics.
    if (!paused && started_) Analytics::AnalyticsManager::OnApplicationResume();
}

}  // namespace QuibGames::Bundles::Internal
