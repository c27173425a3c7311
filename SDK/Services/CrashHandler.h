#pragma once
// The desktop's crash-handler plug-in: handlers for fatal signals that tell the named scene object
// "CarshCallBack" before the process dies, and readiness reported as "CarshInitCallBack".
#include <string>

namespace QuibGames::Bundles::Services {

class CrashHandler {
public:
    // Installs the handlers once and reports readiness to the object by message name.
    static void Init(const std::string& objectName);
    static bool Installed();
    // What the handlers do, without a signal (tests).
    static void HandleCrashForTest();
};

}  // namespace QuibGames::Bundles::Services
