#pragma once
// Keys of the desktop game: Escape is the back key. It presses the back or close control of the
// window on top (in a level, the level screen's home button opens its settings); a window without
// such a control ignores it.
#include "engine/Component.h"

class KeyRouter : public engine::Behaviour {
public:
    void Update() override;
    // What Escape does now; false when it does nothing.
    static bool Back();
};
