#pragma once
// A camera: perspective or orthographic, looking along its transform's forward direction, with the
// conversions between world, viewport and screen points. Screen points are pixels with the origin at
// the bottom left, as the game's helpers expect.
#include <glm/glm.hpp>
#include <string>

#include "engine/Component.h"

namespace engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

class Camera : public Behaviour {
public:
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units
    float fieldOfView = 60.0f;      // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    int depth = 0;  // of the enabled cameras, the one of the greatest depth draws the scene
    // Set: the camera draws its parent's tree into the texture of this name, of targetSize pixels,
    // on backgroundColor, and is never the main camera (RenderTarget.h).
    std::string targetTexture;
    glm::ivec2 targetSize{256, 256};
    glm::vec4 backgroundColor{0.0f, 0.0f, 0.0f, 0.0f};

    // The screen in pixels; the app keeps it equal to the window's drawable size.
    static glm::vec2& ScreenSize();

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;
    // x, y in [0, 1] across the view, z the distance in front of the camera.
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // A screen point at distance z in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const;

    void Load(const nlohmann::json& values, std::string& error) override;
    void Awake() override;
    void OnDestroy() override;

    // The enabled camera of the greatest depth (the first found of equal depth), as the main camera.
    static Camera* Main();
};

}  // namespace engine
