#pragma once
// Keys of the desktop game: Escape closes the window on top, or in a level opens its settings.
#include "engine/Component.h"

class KeyRouter : public engine::Behaviour {
public:
    void Update() override;
    // What Escape does now; false when there is nothing to close or open.
    static bool Back();
};
