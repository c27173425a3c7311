/*
 * Turns a camera's transform and lens values into view and projection matrices, and converts
 * points between world, viewport and screen. World to screen goes through both matrices, while
 * screen to world is worked out directly from the transform's axes. Cameras with a target texture
 * enter the TargetCameras list in Awake and leave it in OnDestroy; Main chooses among the others.
 */
#include "engine/Camera.h"

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/JsonValues.h"
#include "engine/RenderTarget.h"

namespace engine {

glm::vec2& Camera::ScreenSize() {
    static glm::vec2 size(750.0f, 1334.0f);
    return size;
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    // The camera looks along +z of its transform with +x to its right; the projection expects a view
    // looking along -z, so z is flipped after moving into the camera's space.
    glm::mat4 world = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // A point 5 units ahead has z = 5 in the camera's space and z = -5 after the flip.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

// The width follows from the height: with orthographicSize 5 on a 750 x 1334 screen the aspect is
// about 0.56, so the view reaches 5 units up and about 2.8 to the side. A height of zero gives
// aspect 1 instead of a division by zero.
glm::mat4 Camera::ProjectionMatrix() const {
    glm::vec2 s = targetTexture.empty() ? ScreenSize() : glm::vec2(targetSize);
    float aspect = s.y > 0 ? s.x / s.y : 1.0f;
    if (orthographic)
        return glm::ortho(-orthographicSize * aspect, orthographicSize * aspect, -orthographicSize, orthographicSize,
                          nearClipPlane, farClipPlane);
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    glm::vec4 clip = ProjectionMatrix() * ViewMatrix() * glm::vec4(world, 1.0f);
    float depth = glm::dot(world - transform().position(), transform().forward());
    // In perspective w equals the depth, so it is zero in the plane through the camera, where no
    // projection exists; the view's centre stands in. Behind the camera depth is negative and x
    // and y come out mirrored, so check z before using them.
    if (clip.w == 0.0f) return {0.5f, 0.5f, depth};
    glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, depth};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec3 v = WorldToViewportPoint(world);
    glm::vec2 s = ScreenSize();
    return {v.x * s.x, v.y * s.y, v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    glm::vec2 s = ScreenSize();
    glm::vec2 ndc(screen.x / s.x * 2.0f - 1.0f, screen.y / s.y * 2.0f - 1.0f);
    const Transform& t = transform();
    if (orthographic) {
        float aspect = s.y > 0 ? s.x / s.y : 1.0f;
        return t.position() + t.right() * (ndc.x * orthographicSize * aspect) + t.up() * (ndc.y * orthographicSize) +
               t.forward() * screen.z;
    }
    // Half the view height at distance 1: 60 degrees gives tan(30) = 0.577, so the top edge at z =
    // 10 lies 5.77 units above the axis.
    float halfH = std::tan(glm::radians(fieldOfView) * 0.5f);
    float aspect = s.y > 0 ? s.x / s.y : 1.0f;
    glm::vec3 dir = t.forward() + t.right() * (ndc.x * halfH * aspect) + t.up() * (ndc.y * halfH);
    return t.position() + dir * screen.z;  // dir has unit length along forward
}

// The ray starts on the near plane, not at the camera. Taking the direction from two points serves
// both projections: orthographic rays come out parallel to forward. The near and far distances
// must differ, or there is no direction to normalize.
Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    glm::vec3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    glm::vec3 farPoint = ScreenToWorldPoint({screen.x, screen.y, farClipPlane});
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

// Each lens value falls back to the one already held, so a template needs to name only what it
// changes.
void Camera::Load(const nlohmann::json& v, std::string& error) {
    orthographic = v.value("orthographic", orthographic);
    orthographicSize = v.value("orthographicSize", orthographicSize);
    fieldOfView = v.value("fieldOfView", fieldOfView);
    nearClipPlane = v.value("near", nearClipPlane);
    farClipPlane = v.value("far", farClipPlane);
    depth = v.value("depth", depth);
    targetTexture = v.value("targetTexture", targetTexture);
    float size[2] = {static_cast<float>(targetSize.x), static_cast<float>(targetSize.y)};
    // A size of 4096 x 0 becomes 2048 x 1, so neither side is ever zero.
    if (ReadFloats(v, "targetSize", size, 2, 2, error)) targetSize = glm::clamp(glm::ivec2(size[0], size[1]), 1, 2048);
    ReadColor(v, "background", backgroundColor, error);
}

void Camera::Awake() {
    if (!targetTexture.empty()) TargetCameras::Add(this);
}

void Camera::OnDestroy() { TargetCameras::Remove(this); }

Camera* Camera::Main() {
    auto* eng = Engine::TryGet();
    if (!eng) return nullptr;
    // The tree is read in place (every frame asks, so nothing is collected into a list): the
    // predicate keeps the best camera seen and takes none.
    Camera* best = nullptr;
    eng->world().FindObjectOfType<Camera>([&](Camera* c) {
        // The strict comparison keeps the first of equals: of depths 0, 2, 2 the second camera
        // wins.
        if (c->enabled() && c->targetTexture.empty() && (!best || c->depth > best->depth)) best = c;
        return false;
    });
    return best;
}

}  // namespace engine
