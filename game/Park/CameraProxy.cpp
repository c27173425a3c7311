/*
 * Adjusts an orthographic size once by the screen's width over height, then copies the result to
 * the child's camera so both zooms match.
 */
#include "Park/CameraProxy.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/JsonValues.h"

void CameraProxy::Load(const nlohmann::json& v, std::string& error) {
    engine::ReadText(v, "uiCamera", uiCamera, error, "the name of a child");
}

float CameraProxy::SizeChange(float r) {
    if (r > 0.7f) return -0.5f;
    if (r <= 0.5f) return 2.5f;
    return 0;
}

void CameraProxy::Adapt() {
    auto* camera = gameObject().GetComponent<engine::Camera>();
    if (!camera) return;
    glm::vec2 s = engine::Camera::ScreenSize();
    // Adds to the current size, so a second Adapt would shift it again: at 1080 by 2340, 10
    // becomes 12.5, then 15.
    if (s.y > 0) camera->orthographicSize += SizeChange(s.x / s.y);
    if (auto* child = gameObject().Find(uiCamera))
        if (auto* ui = child->GetComponent<engine::Camera>()) ui->orthographicSize = camera->orthographicSize;
}
