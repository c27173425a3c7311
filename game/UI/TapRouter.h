#pragma once
// Turns pointer input into taps: a tap reaches the top-most UI graphic of the highest layer under it
// (its button, when it has one), or else the board through the camera ray and the tap colliders.
#include <glm/glm.hpp>
#include <map>

#include "engine/Component.h"

namespace engine {
class Image;
}

class TapRouter : public engine::Behaviour {
public:
    static constexpr float kTapSlop = 24.0f;  // pixels a finger may travel and still tap
    void Update() override;
    // One tap at a screen point (pixels, origin at the bottom left); true when something took it.
    bool Tap(const glm::vec2& screen);
    // The UI graphic a tap at the screen point reaches (the top-most of the highest layer), or nullptr
    // when the tap goes on to the board.
    static engine::Image* UiAt(const glm::vec2& screen);

private:
    std::map<int, glm::vec2> down_;
};
