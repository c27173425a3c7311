#pragma once
// Where a scenario's input goes in, so that a script plays through the same path as a finger: headless
// into the session's input queue, in the windowed game as the window's events that its pump reads
// before the step, as a real mouse or keyboard would send them.
#include <glm/glm.hpp>
#include <string>

#include "engine/Input.h"

class InputFeed {
public:
    virtual ~InputFeed() = default;
    // The left button (the first finger) down and up at a point in whole window pixels from the top left.
    virtual void Press(const glm::vec2& pixel) = 0;
    // A key down and up, by the name the keyboard reports ("Escape").
    virtual void Key(const std::string& name) = 0;
    // The left button (the first finger) going down, moving while held, or going up at a point.
    virtual void Pointer(engine::PointerPhase phase, const glm::vec2& pixel) = 0;
    // The mouse wheel turned by steps (positive away from the user) with the pointer at a point.
    virtual void Wheel(const glm::vec2& pixel, float steps) = 0;
    // The window made this many pixels wide and high, as a player dragging its edge does; a game
    // without a window has nothing to resize.
    virtual void Resize(int /*width*/, int /*height*/) {}
};
