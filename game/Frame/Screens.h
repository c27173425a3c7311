#pragma once
// How the frame and the level controller ask for screens. The window manager installs the real
// operations at boot; every request is logged. Without them (tests of the frame alone) the
// transition mask runs its continuation at once (when a mask calls it is the mask's own business).
#include <functional>
#include <string>

#include "engine/Singletons.h"

class Screens {
public:
    struct Operations {
        std::function<void(const std::string&)> open;
        std::function<void(const std::string&)> close;
        // Shows the transition mask, which calls the continuation when the screen is covered.
        std::function<void(std::function<void()>)> openMask;
        // Opens the guide window for a guide type (its number).
        std::function<void(int)> showGuide;
    };
    static void Install(Operations ops) { Ops() = std::move(ops); }
    static void Open(const std::string& window);
    static void Close(const std::string& window);
    static void OpenMask(std::function<void()> continuation);
    static void ShowGuide(int guideType);

private:
    static Operations& Ops() {
        return engine::SessionLocal<Operations>();
    }
};
