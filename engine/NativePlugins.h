#pragma once
// Stand-ins for the phone's native plug-ins. On the desktop each one logs what it was asked to do.
namespace engine {

class NativePlugins {
public:
    // The store's rating dialog.
    static void ShowRate();
    static int RateRequests();
};

}  // namespace engine
