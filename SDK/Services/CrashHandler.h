#pragma once
// The desktop's crash-handler plug-in: handlers for fatal signals, and readiness reported to the named
// scene object as "CarshInitCallBack". A signal handler may run inside the allocator or halfway
// through a frame, so it calls nothing of the game: it writes one line to stderr and lets the signal
// end the process. The store commits at the end of every frame, so there is nothing to flush then.
#include <string>

namespace QuibGames::Bundles::Services {

class CrashHandler {
public:
    // Installs the handlers once and reports readiness to the object by message name.
    static void Init(const std::string& objectName);
    static bool Installed();
};

}  // namespace QuibGames::Bundles::Services
