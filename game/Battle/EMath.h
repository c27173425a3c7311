#pragma once
#include <algorithm>
#include <glm/glm.hpp>

// The parabola of flying things: a straight line from start to end, raised by an arc of the given
// height at its middle.
class EMath {
public:
    static glm::vec3 Parabola(const glm::vec3& start, const glm::vec3& end, float height, float t) {
        glm::vec3 mid = start + (end - start) * std::clamp(t, 0.0f, 1.0f);
        return {mid.x, mid.y + 4.0f * (height * t - height * t * t), mid.z};
    }
    static glm::vec2 Parabola(const glm::vec2& start, const glm::vec2& end, float height, float t) {
        glm::vec2 mid = start + (end - start) * std::clamp(t, 0.0f, 1.0f);
        return {mid.x, mid.y + 4.0f * (height * t - height * t * t)};
    }
};
