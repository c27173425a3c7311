#pragma once
// What a window asks of the manager that keeps it: to be closed through it, so that the window also
// leaves the list of open windows, and a mask to lie behind it. The window manager is the one
// keeper: it installs itself when it is made (it is kept for the process), before any window is.
#include <string>

#include "engine/GameObject.h"

class MaskItemView;

class WindowKeeper {
public:
    virtual void CloseWindow(const std::string& winName) = 0;
    virtual MaskItemView* GetMaskView(engine::Transform* winTR) = 0;
    // The keeper in charge; nullptr before the window manager is made.
    static WindowKeeper* Current() { return current_; }

protected:
    WindowKeeper() { current_ = this; }
    ~WindowKeeper() {
        if (current_ == this) current_ = nullptr;
    }
    WindowKeeper(const WindowKeeper&) = delete;
    WindowKeeper& operator=(const WindowKeeper&) = delete;

private:
    static inline WindowKeeper* current_ = nullptr;
};
