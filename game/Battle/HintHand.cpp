#include "Battle/HintHand.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"

namespace {
constexpr float kPull = 1.5f;  // world units towards the camera, so the cell in front cannot hide it
const glm::vec4 kGlow{1.0f, 0.84f, 0.12f, 0.9f};
constexpr double kPulseRate = 5.0;  // radians per second
}  // namespace

void HintHand::PointAt(engine::Transform& animal) {
    Release();
    animal_ = &animal.gameObject();
    auto& world = engine::Engine::Get().world();
    engine::GameObject* glow = world.CreateObject("HintGlow", &animal.gameObject());
    auto* plate = glow->AddComponent<engine::MeshRenderer>();
    plate->shape = engine::MeshShape::Box;
    // Wider than the animal's own dark outline, just under it.
    plate->size = {1.5f, 0.1f, 1.7f};
    plate->offset = {0.0f, 0.03f, 0.0f};
    plate->color = kGlow;
    glow_ = glow;
    Place();
}

void HintHand::Release() {
    if (engine::GameObject* glow = glow_.get()) engine::Engine::Get().world().Destroy(glow);
    glow_.reset();
    animal_.reset();
}

glm::vec3 HintHand::TipPoint() const {
    engine::GameObject* animal = animal_.get();
    return animal ? animal->transform().TransformPoint(kTip) : transform().position();
}

void HintHand::Update() {
    Place();
    if (engine::GameObject* glow = glow_.get())
        if (auto* plate = glow->GetComponent<engine::MeshRenderer>()) {
            double t = engine::Engine::Get().clock().UnscaledTime();
            plate->color.a = kGlow.a * (0.75f + 0.25f * static_cast<float>(std::sin(t * kPulseRate)));
        }
}

void HintHand::Place() {
    engine::Camera* cam = engine::Camera::Main();
    auto* hand = gameObject().GetComponent<engine::MeshRenderer>();
    if (!cam || !hand || !animal_.get()) return;
    // The sprite faces the camera, so its top edge runs along the camera's up: the fingertip, just
    // below that edge's middle, goes on the animal and the hand hangs below it on the screen.
    const engine::Transform& eyeAt = cam->transform();
    const glm::vec3 centre = TipPoint() - eyeAt.up() * (kSize * (0.5f - kTipInset));
    glm::vec3 at = centre;
    float k = 1.0f;
    if (cam->orthographic) {
        at = centre - eyeAt.forward() * kPull;
    } else {
        // Nearer the camera along the same line of sight, and smaller by as much: the same picture,
        // in front of whatever stands there.
        const glm::vec3 eye = eyeAt.position();
        const float dist = glm::length(centre - eye);
        if (dist > 0.0f) k = std::clamp((dist - kPull) / dist, 0.2f, 1.0f);
        at = eye + (centre - eye) * k;
    }
    transform().SetPosition(at);
    const glm::vec3 scale = glm::max(transform().lossyScale(), glm::vec3(1e-4f));
    hand->offset = glm::vec3(0.0f);
    hand->size = glm::vec3(kSize * k) / scale;
}
