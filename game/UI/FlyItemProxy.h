#pragma once
// Flies its object along an arc to a target and calls back on arrival. A new flight or KillTween
// stops the running one without calling its action.
#include <functional>
#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Tween.h"

class FlyItemProxy : public engine::Behaviour {
public:
    static constexpr double kFlyTime = 0.75;
    static constexpr float kArcHeight = 2.5f;

    // World space, over kFlyTime with the default easing, lifted kArcHeight at the middle.
    void FlyTo(const glm::vec3& startPoint, const glm::vec3& targetPoint, std::function<void()> action);
    void KillTween();
    bool IsFlying() const;

    void OnDestroy() override { KillTween(); }

private:
    engine::TweenHandle tween_1;
};
