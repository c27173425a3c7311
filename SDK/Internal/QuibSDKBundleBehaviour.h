#pragma once
// The service layer's entry point, on a scene object at the root of the first scene: starts consent,
// logging, analytics and advertising in a fixed order, and advertising at the latest 60 s after start.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SDK/Internal/SDKBundleSettings.h"
#include "SDK/QuibLog.h"
#include "engine/Component.h"
#include "engine/Timer.h"

namespace QuibGames::Bundles::Internal {

// Drains the main-thread queue every frame: the answers the local services' workers posted.
class ServiceHost : public engine::Behaviour {
public:
    void Update() override;
};

struct GuiLabel {
    std::string text;
    float x, y, width, height;
};

class QuibSDKBundleBehaviour : public engine::Behaviour {
public:
    static constexpr const char* TAG = "QuibSDKBundle";
    static inline engine::Handle<QuibSDKBundleBehaviour> _instance;

    std::shared_ptr<SDKBundleSettings> _Settings;
    ::QuibLogLevel QuibLogLevel = ::QuibLogLevel::DEBUG;
    std::optional<bool> _isInitialized;
    // How long the start waits for the consent and tracking answers before it starts the services anyway.
    float waitCallBackTime = 60;
    engine::Timeout waitCallBack;
    float fps = 0;
    std::string fpsText;
    float frameMS = 0;
    int guiFontSize = 40;
    bool guiBold = true;
    float guiColor[4] = {0, 1, 0, 1};
    float elapsedIntervalTime = 0;
    int intervalFrameCount = 0;
    float updateInterval = 0.5f;

    void Awake() override;
    // Takes its handlers off the process-wide consent and tracking events: a later boot's bundle
    // must not call into this one.
    void OnDestroy() override;
    void Load(const nlohmann::json& values, std::string& error) override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnConsetnCallBack();
    void OnTrackCallBack() { InitSDK(); }
    void InitSDK();
    bool Started() const { return started_; }

    float GetIntervalFPS() const;
    float GetIntervalFrameMS() const;
    std::string GetFPSText() const;
    // The labels the immediate-mode UI draws now: the frame rate and "Dev Test".
    std::vector<GuiLabel> OnGUI() const;

    static std::string FpsText(float fps, float ms);
    int initSDKCalls = 0;

private:
    uint64_t consentToken_ = 0, trackToken_ = 0;
    bool started_ = false;
};

}  // namespace QuibGames::Bundles::Internal
