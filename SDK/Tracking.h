#pragma once
// App-tracking permission (nothing to ask on this platform), version comparison, and the hooks the
// native side calls: the consent call-back sender and the crash handler's call-backs.
#include <functional>
#include <string>

#include "SDK/QuibEvent.h"
#include "engine/Component.h"
#include "engine/Singletons.h"

enum class VersionComparisonResult { Lesser = -1, Equal = 0, Greater = 1 };

class Tracking {
public:
    using ReqCallback = std::function<void()>;
    static inline const engine::SessionStatic<QuibEvent<>, Tracking> callBackEvent;
    static void RequestAuthorizationAppTrackingTransparency(ReqCallback) {}
    static bool isTrackingAllow() { return false; }
    static void TryRequestTracking() {}
    static void ATTCallback() {}
    static bool TryIsAdvertisingTracking() { return false; }
    static VersionComparisonResult CompareVersions(const std::string& versionA, const std::string& versionB);
};

class NativeCallback {
public:
    void Callback() {}
};

class CrashCallBack : public engine::Behaviour {
public:
    void Awake() override;
    void Init();
    void CarshInitCallBack();
    void CarshCallBack();
    void CarshHandle();
    bool OnMessage(const std::string& method) override;
};
