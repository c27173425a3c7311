#include "UI/LossMarker.h"

#include <cmath>

#include "Battle/AnimalView.h"
#include "Battle/FoodMgr.h"
#include "Battle/FoodView.h"
#include "UI/WindowMgr.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"

namespace {
constexpr float kShake = 0.08f;      // world units each way
constexpr double kShakeRate = 38.0;  // radians per second
const glm::vec4 kGlow{1.0f, 0.12f, 0.08f, 0.85f};
}  // namespace

bool LossMarker::Showing() {
    // The countdown alone is not enough: only a board that is stuck now is about to be lost.
    auto& food = FoodMgr::Instance();
    if (food.gameFailDelay.Running() && food.LossComing()) return true;
    return WindowMgr::Instance().IsOpen("FailWindow");
}

void LossMarker::Mark(const glm::vec3& at, bool animal, double time) {
    if (used_ == marks_.size() || !marks_[used_].get()) {
        auto& world = engine::Engine::Get().world();
        engine::GameObject* o = world.CreateObject("LossMark", &gameObject());
        auto* glow = o->AddComponent<engine::MeshRenderer>();
        glow->shape = engine::MeshShape::Box;
        glow->color = kGlow;
        auto* sign = o->AddComponent<engine::MeshRenderer>();
        sign->shape = engine::MeshShape::Billboard;
        sign->sprite = "Warning";
        sign->atlas = "World";
        if (used_ == marks_.size())
            marks_.emplace_back(o);
        else
            marks_[used_] = o;
    }
    engine::GameObject* o = marks_[used_++].get();
    auto renderers = o->GetComponents<engine::MeshRenderer>();
    // A red plate under the target, wider than it, and the sign at its upper right corner, off the face.
    // (An item's disc lies half a unit below its centre.)
    renderers[0]->size = animal ? glm::vec3(1.5f, 0.12f, 1.5f) : glm::vec3(1.35f, 0.04f, 1.35f);
    renderers[0]->offset = {0, animal ? 0.04f : -0.49f, 0};
    renderers[1]->size = glm::vec3(animal ? 0.6f : 0.5f);
    renderers[1]->offset = animal ? glm::vec3(0.6f, 1.45f, -0.6f) : glm::vec3(0.5f, 0.3f, -0.5f);
    float dx = kShake * static_cast<float>(std::sin(time * kShakeRate));
    o->transform().SetPosition(at + glm::vec3(dx, 0, 0));
    o->SetActive(true);
}

void LossMarker::Update() {
    used_ = 0;
    if (Showing()) {
        double t = engine::Engine::Get().clock().UnscaledTime();
        auto& food = FoodMgr::Instance();
        for (auto& h : food.waitAnimalList)
            if (AnimalView* a = h.get(); a && a->Trans) Mark(a->Trans->position(), true, t);
        for (auto& [lane, items] : food.foodDic)
            if (!items.empty() && items.front() && items.front()->Trans) Mark(items.front()->Trans->position(), false, t);
    }
    for (size_t i = used_; i < marks_.size(); ++i)
        if (engine::GameObject* o = marks_[i].get(); o && o->activeSelf()) o->SetActive(false);
}
