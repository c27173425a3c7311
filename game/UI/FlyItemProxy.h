#pragma once
// Flies its object along an arc to a target and calls back on arrival. KillTween (and a new flight,
// for the variants that stop one first) ends the running one without calling its action.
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
    // The variants: even speed, and the object turns to its end angles on the way.
    void FlyTo(const glm::vec3& startPoint, const glm::vec3& targetPoint, const glm::vec3& angle,
               std::function<void()> action);
    void FlyToPlate(const glm::vec3& startPoint, const glm::vec3& targetPoint, std::function<void()> action);
    void FlyToPlate_Slow(const glm::vec3& startPoint, const glm::vec3& targetPoint, std::function<void()> action);
    void FlyToGoal(const glm::vec3& startPoint, const glm::vec3& targetPoint, const glm::vec3& angle,
                   std::function<void()> action);
    void FlyToGoal_Slow(const glm::vec3& startPoint, const glm::vec3& targetPoint, const glm::vec3& angle,
                        std::function<void()> action);
    void KillTween();
    bool IsFlying() const;

    void OnDestroy() override { KillTween(); }

private:
    struct Flight {
        bool stopFirst;
        bool local;
        double time;
        float pathArc;
        float rotationArc;
    };
    void Fly(const Flight& f, const glm::vec3& startPoint, const glm::vec3& targetPoint, const glm::vec3& endAngles,
             std::function<void()> action);
    engine::TweenHandle tween_1, tween_2;
};
