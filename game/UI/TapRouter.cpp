#include "UI/TapRouter.h"

#include "Battle/ClickProxy.h"
#include "UI/DisabledTip.h"
#include "UI/QuibGraphicRaycaster.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/UI.h"

void TapRouter::Update() {
    auto& input = engine::Engine::Get().input();
    float height = engine::Camera::ScreenSize().y;
    for (auto& e : input.PointerEvents()) {
        // Window pixels count from the top; the screen helpers count from the bottom.
        glm::vec2 screen(e.position.x, height - e.position.y);
        if (e.phase == engine::PointerPhase::Down) {
            down_[e.id] = screen;
        } else if (e.phase == engine::PointerPhase::Up) {
            auto it = down_.find(e.id);
            if (it != down_.end() && glm::length(it->second - screen) <= kTapSlop) Tap(screen);
            down_.erase(e.id);
        } else if (e.phase == engine::PointerPhase::Cancel) {
            down_.erase(e.id);
        }
    }
}

engine::Image* TapRouter::UiAt(const glm::vec2& screen) {
    // The screens' layers and, under them, the park's bubbles and price panel seen through its camera.
    auto hits = QuibGraphicRaycaster::RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front().graphic;
}

bool TapRouter::Tap(const glm::vec2& screen) {
    if (engine::Image* hit = UiAt(screen)) {
        if (auto* button = hit->gameObject().GetComponent<engine::Button>()) {
            auto* why = hit->gameObject().GetComponent<DisabledTip>();
            if (why && !button->interactable && button->isActiveAndEnabled())
                why->Explain();
            else
                button->Click();
        }
        return true;  // the top-most graphic takes the tap, button or not
    }
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return false;
    auto hit = engine::Physics::Raycast(engine::Engine::Get().world(), camera->ScreenPointToRay(screen), 1000.0f);
    if (!hit) return false;
    if (auto* proxy = hit->collider->gameObject().GetComponent<ClickProxy>()) {
        proxy->OnTap();
        return true;
    }
    return false;
}
