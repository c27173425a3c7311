#pragma once
// The tap receiver of an object: calls its action when the object is tapped, unless a window that
// holds play is open.
#include <functional>

#include "engine/Component.h"
#include "engine/Singletons.h"

class ClickProxy : public engine::Behaviour {
public:
    std::function<void()> clickAction;
    // Whether a blocking window is open; the window manager installs the real check.
    static inline const engine::SessionStatic<std::function<bool()>, ClickProxy> IsBlockedByWindow;
    // Called by the tap dispatcher when the object's collider is tapped.
    void OnTap();
};
