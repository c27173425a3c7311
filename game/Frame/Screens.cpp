/*
 * Forwards screen requests to whichever operations are installed and logs when opening or closing.
 * An operation that is not set is skipped, except that a mask request still runs its continuation,
 * so the flow waiting on it goes on.
 */
#include "Frame/Screens.h"

#include "engine/Log.h"

void Screens::Open(const std::string& window) {
    engine::Log::Debug("Screens: open " + window);
    if (Ops().open) Ops().open(window);
}

void Screens::Close(const std::string& window) {
    engine::Log::Debug("Screens: close " + window);
    if (Ops().close) Ops().close(window);
}

void Screens::OpenMask(std::function<void()> continuation) {
    if (Ops().openMask) {
        Ops().openMask(std::move(continuation));
        return;
    }
    engine::Log::Debug("Screens: transition mask (no window manager): continuing at once");
    if (continuation) continuation();
}

void Screens::ShowGuide(int guideType) {
    if (Ops().showGuide)
        Ops().showGuide(guideType);
    else
        engine::Log::Debug("Screens: guide " + std::to_string(guideType));
}
