/*
 * Places UI rectangles on the canvas, finds which image lies under a screen point, and passes
 * clicks and pointer events to listeners. A hit test turns the point into canvas units with
 * ScreenToCanvas, which relies on CanvasScale, then compares it with an image's CanvasRect, so
 * layout and hits share one unit. Button and EventTrigger run copies of their listeners, so a
 * listener may change the lists while it runs.
 */
#include "engine/UI.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/JsonValues.h"
#include "engine/World.h"

namespace engine {

// Position marks the pivot, not the corner. Size 100 x 50 at scale 2 and pivot 0.5, 0.5, placed at
// (10, 0), gives corner (-90, -50) and size 200 x 100. Rotation plays no part.
glm::vec4 RectTransform::CanvasRect() const {
    glm::vec3 p = transform().position();
    glm::vec3 s = transform().lossyScale();
    glm::vec2 sz(size.x * s.x, size.y * s.y);
    return {p.x - sz.x * pivot.x, p.y - sz.y * pivot.y, sz.x, sz.y};
}

void RectTransform::Load(const nlohmann::json& v, std::string& error) {
    // Read by hand: a size that holds something other than numbers reaches the template build as the
    // library's type error, which it logs with the component.
    if (auto it = v.find("size"); it != v.end()) {
        if (it->is_array() && it->size() == 2)
            size = {(*it)[0].get<float>(), (*it)[1].get<float>()};
        else
            error = "\"size\" must be an array of 2 numbers";
    }
    if (auto it = v.find("pivot"); it != v.end() && it->is_array() && it->size() == 2)
        pivot = {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

// Each field is its own default, so a key that is absent keeps the value already there.
void Image::Load(const nlohmann::json& v, std::string&) {
    sprite = v.value("sprite", sprite);
    atlas = v.value("atlas", atlas);
    fillAmount = v.value("fillAmount", fillAmount);
    raycastTarget = v.value("raycastTarget", raycastTarget);
    // An absent or unknown name matches neither test and leaves fillMethod alone.
    std::string fill = v.value("fillMethod", std::string{});
    if (fill == "Horizontal") fillMethod = FillMethod::Horizontal;
    if (fill == "Radial") fillMethod = FillMethod::Radial;
    std::string ignored;  // an image shows with its colour as it was when the value is not one
    ReadColor(v, "color", color, ignored);
}

void EventTrigger::Invoke(EventTriggerType type) {
    // Collected before the first call, because a listener that edits triggers would invalidate the
    // loops above.
    std::vector<std::function<void()>> calls;
    for (auto& e : triggers)
        if (e.eventID == type)
            for (auto& l : e.callback) calls.push_back(l.fn);
    for (auto& fn : calls)
        if (fn) fn();
}

bool Button::TakesTaps() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    // The walk starts at the button's own object, so a group on the button itself counts too.
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* group = o->GetComponent<CanvasGroup>(); group && !group->interactable) return false;
    return true;
}

void Button::Click() {
    if (!TakesTaps()) return;
    // The nearest object up from the button that takes the click message (its click sound, say).
    for (GameObject* o = &gameObject(); o; o = o->parent())
        if (o->SendMessage(kClickMessage)) break;
    auto copy = listeners_;
    for (auto& fn : copy)
        if (fn) fn();
}

glm::vec2 UiHit::ReferenceSize(const glm::vec2& s) {
    return Landscape(s) ? glm::vec2(kLandscapeWidth, kLandscapeHeight) : glm::vec2(kReferenceWidth, kReferenceHeight);
}

// The smaller ratio wins, so the whole reference fits: 900 x 1334 gives min(1.2, 1) = 1, and
// CanvasSize then shows 900 units across instead of 750. An empty screen gets 1, which keeps the
// divisions by this scale finite.
float UiHit::CanvasScale(const glm::vec2& s) {
    if (s.x <= 0 || s.y <= 0) return 1.0f;
    const glm::vec2 reference = ReferenceSize(s);
    return std::min(s.x / reference.x, s.y / reference.y);
}

glm::vec2 UiHit::CanvasSize(const glm::vec2& s) { return s / CanvasScale(s); }

glm::vec2 UiHit::ScreenToCanvas(const glm::vec2& screen) {
    glm::vec2 s = Camera::ScreenSize();
    return (screen - s * 0.5f) / CanvasScale(s);
}

glm::vec2 UiHit::CanvasToScreen(const glm::vec2& canvas) {
    glm::vec2 s = Camera::ScreenSize();
    return canvas * CanvasScale(s) + s * 0.5f;
}

// True means that an image here must be skipped by the hit test, not that it stops taps.
bool UiHit::RaycastsBlockedAbove(const GameObject& o) {
    for (const GameObject* g = &o; g; g = g->parent())
        if (auto* group = g->GetComponent<CanvasGroup>(); group && !group->blocksRaycasts) return true;
    return false;
}

bool UiHit::AnyAt(const World& world, const glm::vec2& screen) {
    glm::vec2 p = ScreenToCanvas(screen);
    for (auto* img : world.FindObjectsOfType<Image>()) {
        if (!img->raycastTarget || !img->enabled() || RaycastsBlockedAbove(img->gameObject())) continue;
        auto* rect = img->gameObject().GetComponent<RectTransform>();
        if (!rect) continue;
        glm::vec4 r = rect->CanvasRect();
        if (p.x >= r.x && p.x <= r.x + r.z && p.y >= r.y && p.y <= r.y + r.w) return true;
    }
    return false;
}

}  // namespace engine

namespace engine {

Image* UiHit::TopMostAt(GameObject& layer, const glm::vec2& screen) {
    glm::vec2 p = ScreenToCanvas(screen);
    Image* best = nullptr;
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        // Returning here skips the whole subtree, as does the group test below.
        if (!o.activeInHierarchy()) return;
        if (auto* group = o.GetComponent<CanvasGroup>(); group && !group->blocksRaycasts) return;
        if (auto* img = o.GetComponent<Image>(); img && img->raycastTarget && img->enabled())
            if (auto* rect = o.GetComponent<RectTransform>()) {
                glm::vec4 r = rect->CanvasRect();
                if (p.x >= r.x && p.x <= r.x + r.z && p.y >= r.y && p.y <= r.y + r.w) best = img;  // later draws on top
            }
        // Children come after their parent and in order, so a child replaces its parent as best
        // and a later sibling replaces an earlier one.
        for (auto* c : o.Children()) walk(*c);
    };
    walk(layer);
    return best;
}

}  // namespace engine
