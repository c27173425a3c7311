/*
 * Keeps a piece of UI over a place in the world while the object itself lives in a separate UI
 * layer. MoveTo changes the parent and remembers the old one as the anchor; Place then projects
 * that anchor through the camera, scales the object and pushes it down if its images rise above
 * the ceiling. Before MoveTo there is no anchor, and Place only hides the object.
 */
#include "Park/WorldCanvas.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/UI.h"

// An absent key or a bad value leaves the field as it was. With several bad values, error names
// the last one checked.
void WorldCanvas::Load(const nlohmann::json& v, std::string& error) {
    if (auto it = v.find("worldScale"); it != v.end()) {
        if (it->is_number() && it->get<float>() > 0)
            worldScale = it->get<float>();
        else
            error = "\"worldScale\" must be a number above 0";
    }
    if (auto it = v.find("offset"); it != v.end()) {
        if (it->is_array() && it->size() == 3 && (*it)[0].is_number() && (*it)[1].is_number() && (*it)[2].is_number())
            offset = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
        else
            error = "\"offset\" must be an array of 3 numbers";
    }
    if (auto it = v.find("ceiling"); it != v.end()) {
        if (it->is_number())
            ceiling = it->get<float>();
        else
            error = "\"ceiling\" must be a number";
    }
}

namespace {
// The highest edge of the shown images under an object, in canvas units (lowest float when none).
float TopEdge(const engine::GameObject& o) {
    float top = std::numeric_limits<float>::lowest();
    if (!o.activeSelf()) return top;
    if (auto* rect = o.GetComponent<engine::RectTransform>(); rect && o.GetComponent<engine::Image>()) {
        glm::vec4 r = rect->CanvasRect();
        top = r.y + r.w;
    }
    for (size_t i = 0; i < o.ChildCount(); ++i) top = std::max(top, TopEdge(*o.Child(i)));
    return top;
}
}  // namespace

void WorldCanvas::MoveTo(engine::GameObject* layer, const std::string& name) {
    auto& self = gameObject();
    if (!layer || self.parent() == layer) return;
    // Only the first move sets the anchor, so a later move to another layer keeps the original
    // place.
    if (!anchor_) anchor_ = self.parent();
    self.transform().SetParent(&layer->transform(), false);
    self.SetName(name);
    self.SetActive(false);  // until the park camera shows its place
}

void WorldCanvas::Place(const engine::Camera* camera) {
    auto& self = gameObject();
    auto* place = anchor_.get();
    bool show = place && place->activeInHierarchy() && camera && camera->enabled();
    if (!show) {
        if (self.activeSelf()) self.SetActive(false);
        return;
    }
    glm::vec3 screen = camera->WorldToScreenPoint(place->transform().position() + offset);
    glm::vec2 canvas = engine::UiHit::ScreenToCanvas({screen.x, screen.y});
    // Canvas units per world unit through this camera; an orthographic camera shows 2 x size vertically.
    glm::vec2 size = engine::UiHit::CanvasSize(engine::Camera::ScreenSize());
    // Example: a canvas 1280 high and an orthographic size of 8 give 1280 / 16 = 80 canvas units
    // per world unit; with a worldScale of 0.025 and an unscaled place, s is 2, or 2.8 in
    // landscape.
    float perWorld = camera->orthographic && camera->orthographicSize > 0 ? size.y / (2 * camera->orthographicSize) : 1.0f;
    const bool landscape = engine::UiHit::Landscape(engine::Camera::ScreenSize());
    float s = worldScale * perWorld * place->transform().lossyScale().x * (landscape ? kLandscapeGrow : 1.0f);
    self.transform().SetLocalPosition({canvas.x, canvas.y, 0});
    self.transform().SetLocalScale({s, s, 1});
    if (!self.activeSelf()) self.SetActive(true);
    // Measured last, because TopEdge skips inactive objects and needs the new position and scale.
    // A top edge at 600 under a ceiling of 580 moves the object down by 20; with no shown image
    // the lowest float never triggers a shift.
    if (float over = TopEdge(self) - (landscape ? std::min(ceiling, kLandscapeCeiling) : ceiling); over > 0) self.transform().SetLocalPosition({canvas.x, canvas.y - over, 0});
}
