#include "UI/FlyItemProxy.h"

#include "Battle/EMath.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

void FlyItemProxy::FlyTo(const glm::vec3& startPoint, const glm::vec3& targetPoint, std::function<void()> action) {
    KillTween();
    engine::GameObject* self = &gameObject();
    self->transform().SetPosition(startPoint);
    engine::TweenOptions options;
    options.onComplete = [action = std::move(action)] {
        if (action) action();
    };
    tween_1 = engine::Engine::Get().tweens().Value(
        0.0f, 1.0f, kFlyTime,
        [self, startPoint, targetPoint](float t) {
            self->transform().SetPosition(EMath::Parabola(startPoint, targetPoint, kArcHeight, t));
        },
        std::move(options), self);
}

void FlyItemProxy::KillTween() {
    if (auto* eng = engine::Engine::TryGet()) eng->tweens().Kill(tween_1);
    tween_1 = {};
}

bool FlyItemProxy::IsFlying() const {
    auto* eng = engine::Engine::TryGet();
    return eng && eng->tweens().IsActive(tween_1);
}
