#include "UI/LaneCount.h"

#include <algorithm>
#include <string>

#include "Battle/FoodMgr.h"
#include "Battle/FoodView.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Text.h"
#include "engine/UI.h"

engine::GameObject* LaneCount::Badge(size_t index) {
    while (badges_.size() <= index) badges_.emplace_back();
    if (engine::GameObject* o = badges_[index].get()) return o;
    auto& world = engine::Engine::Get().world();
    engine::GameObject* o = world.CreateObject("LaneCount", &gameObject());
    o->AddComponent<engine::RectTransform>()->size = {84, 44};
    auto* bg = o->AddComponent<engine::Image>();
    bg->sprite = "Panel";
    bg->atlas = "UI";
    bg->color = {0.15f, 0.15f, 0.2f, 0.85f};
    bg->raycastTarget = false;
    engine::GameObject* label = world.CreateObject("Text", o);
    label->AddComponent<engine::RectTransform>()->size = {84, 44};
    auto* text = label->AddComponent<engine::Text>();
    text->fontSize = 28;
    badges_[index] = o;
    return o;
}

namespace {
void SetDrawn(engine::GameObject& o, bool drawn) {
    o.ForEachComponent<engine::MeshRenderer>([&](engine::MeshRenderer* m) { m->enabled = drawn; });
    for (size_t i = 0; i < o.ChildCount(); ++i) SetDrawn(*o.Child(i), drawn);
}
bool AnyDrawn(const engine::GameObject& o) {
    bool any = false;
    o.ForEachComponent<engine::MeshRenderer>([&](engine::MeshRenderer* m) { any = any || m->enabled; });
    for (size_t i = 0; i < o.ChildCount() && !any; ++i) any = AnyDrawn(*o.Child(i));
    return any;
}
}  // namespace

bool LaneCount::Drawn(const engine::GameObject& item) { return AnyDrawn(item); }

void LaneCount::Update() {
    hidden_.clear();
    undrawnNext_.clear();
    engine::Camera* camera = engine::Camera::Main();
    const float bottom = -engine::UiHit::CanvasSize(engine::Camera::ScreenSize()).y / 2;
    size_t shown = 0;
    if (camera) {
        for (auto& [lane, items] : FoodMgr::Instance().foodDic) {
            int count = 0;
            float x = 0;
            for (FoodView* item : items) {
                if (!item || !item->Trans) continue;
                glm::vec3 s = camera->WorldToScreenPoint(item->Trans->position());
                glm::vec2 c = engine::UiHit::ScreenToCanvas({s.x, s.y});
                if (c.y < kHiddenBelow || c.y < bottom) {
                    if (count == 0) x = c.x;
                    ++count;
                    if (engine::GameObject* g = item->go.get()) {
                        SetDrawn(*g, false);
                        undrawnNext_.emplace_back(g);
                    }
                }
            }
            hidden_.push_back(count);
            if (count == 0) continue;
            engine::GameObject* badge = Badge(shown++);
            badge->transform().SetLocalPosition({x, kBadgeY, 0});
            if (auto* text = badge->Find("Text")->GetComponent<engine::Text>()) {
                std::string want = "+" + std::to_string(count);
                if (text->text != want) text->text = want;
            }
            if (!badge->activeSelf()) badge->SetActive(true);
        }
    }
    // Items hidden last frame and not now (moved up, flying to an animal, back in the pool) are drawn.
    for (auto& h : undrawn_)
        if (engine::GameObject* g = h.get();
            g && std::find(undrawnNext_.begin(), undrawnNext_.end(), h) == undrawnNext_.end())
            SetDrawn(*g, true);
    undrawn_.swap(undrawnNext_);
    for (size_t i = shown; i < badges_.size(); ++i)
        if (engine::GameObject* o = badges_[i].get(); o && o->activeSelf()) o->SetActive(false);
}
