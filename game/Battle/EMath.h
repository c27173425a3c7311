#pragma once
// Small geometry of the board: rows centred on the middle, and the parabola of flying things.
#include <algorithm>
#include <glm/glm.hpp>

class EMath {
public:
    // Where the first of count places spaced by spacing stands so that the row is centred on 0.
    static float CentredRowStart(int count, float spacing) {
        return (count % 2 == 0 ? 0.5f * spacing : 0.0f) - spacing * static_cast<float>((count % 2 == 1 ? count - 1 : count) / 2);
    }
    // A straight line from start to end, raised by an arc of the given height at its middle.
    static glm::vec3 Parabola(const glm::vec3& start, const glm::vec3& end, float height, float t) {
        glm::vec3 mid = start + (end - start) * std::clamp(t, 0.0f, 1.0f);
        return {mid.x, mid.y + 4.0f * (height * t - height * t * t), mid.z};
    }
    static glm::vec2 Parabola(const glm::vec2& start, const glm::vec2& end, float height, float t) {
        glm::vec2 mid = start + (end - start) * std::clamp(t, 0.0f, 1.0f);
        return {mid.x, mid.y + 4.0f * (height * t - height * t * t)};
    }
};
