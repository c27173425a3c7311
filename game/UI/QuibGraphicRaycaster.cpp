#include "UI/QuibGraphicRaycaster.h"

#include <algorithm>

#include "UI/UIRootTwoD.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/UI.h"

void QuibGraphicRaycaster::Awake() { canvas = &gameObject(); }

int QuibGraphicRaycaster::sortingOrder() const {
    const engine::GameObject* parent = gameObject().parent();
    if (!parent) return 0;
    const auto& siblings = parent->Children();
    auto it = std::find(siblings.begin(), siblings.end(), &gameObject());
    return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
}

void QuibGraphicRaycaster::Raycast(const glm::vec2& screen, std::vector<UiRaycastResult>& resultAppendList) {
    if (!canvas || !isActiveAndEnabled()) return;
    // A pointer off the window reaches nothing.
    const glm::vec2 size = engine::Camera::ScreenSize();
    if (size.x <= 0 || size.y <= 0) return;
    const glm::vec2 viewport = screen / size;
    if (viewport.x < 0 || viewport.x > 1 || viewport.y < 0 || viewport.y > 1) return;
    m_RaycastResults.clear();
    Raycast(*canvas, eventCamera(), screen, m_RaycastResults);
    for (engine::Image* graphic : m_RaycastResults) {
        UiRaycastResult hit;
        hit.graphic = graphic;
        hit.module = this;
        hit.screenPosition = screen;
        hit.index = static_cast<int>(resultAppendList.size());
        hit.sortingOrder = sortingOrder();
        resultAppendList.push_back(hit);
    }
}

void QuibGraphicRaycaster::Raycast(engine::GameObject& layer, engine::Camera*, const glm::vec2& screen,
                                   std::vector<engine::Image*>& results) {
    if (engine::Image* top = engine::UiHit::TopMostAt(layer, screen)) results.push_back(top);
}

std::vector<UiRaycastResult> QuibGraphicRaycaster::RaycastAll(const glm::vec2& screen) {
    std::vector<UiRaycastResult> hits;
    auto* root = UIRootTwoD::Current();
    if (!root || !root->gameObject().activeInHierarchy()) return hits;
    for (engine::GameObject* layer : root->gameObject().Children())
        if (auto* caster = layer->GetComponent<QuibGraphicRaycaster>()) caster->Raycast(screen, hits);
    // The layer drawn last is on top; within a layer there is one hit at most.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const UiRaycastResult& a, const UiRaycastResult& b) { return a.sortingOrder > b.sortingOrder; });
    return hits;
}
