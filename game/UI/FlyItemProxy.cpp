/*
 * Moves an object along an arc with tweens that run a fraction from 0 to 1 and place the object
 * for each value. The short FlyTo drives the position alone; the other variants fill in a Flight
 * and go through Fly, which adds a second tween for the rotation. In both cases tween_1 holds the
 * movement, so IsFlying asks about that one only.
 */
#include "UI/FlyItemProxy.h"

#include "Battle/EMath.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

void FlyItemProxy::FlyTo(const glm::vec3& startPoint, const glm::vec3& targetPoint, std::function<void()> action) {
    // Ending the earlier flight first keeps two tweens from setting the position in the same
    // frame.
    KillTween();
    engine::GameObject* self = &gameObject();
    self->transform().SetPosition(startPoint);
    engine::TweenOptions options;
    options.onComplete = [action = std::move(action)] {
        // The test lets callers pass an empty function when they need no callback.
        if (action) action();
    };
    tween_1 = engine::Engine::Get().tweens().Value(
        0.0f, 1.0f, kFlyTime,
        [self, startPoint, targetPoint](float t) {
            self->transform().SetPosition(EMath::Parabola(startPoint, targetPoint, kArcHeight, t));
        },
        std::move(options), self);
}

void FlyItemProxy::Fly(const Flight& f, const glm::vec3& startPoint, const glm::vec3& targetPoint,
                       const glm::vec3& endAngles, std::function<void()> action) {
    if (f.stopFirst) KillTween();
    engine::GameObject* self = &gameObject();
    auto& tr = self->transform();
    // The flag is captured by value, so the start and each later step use the same space, local or
    // world, even after Fly has returned and f is gone.
    auto place = [self, local = f.local](const glm::vec3& p) {
        local ? self->transform().SetLocalPosition(p) : self->transform().SetPosition(p);
    };
    place(startPoint);
    // Read in the same space the turn writes to, since endAngles is given in that space as well.
    glm::vec3 startAngles = f.local ? tr.localEulerAngles() : tr.eulerAngles();
    auto& tweens = engine::Engine::Get().tweens();
    engine::TweenOptions move;
    move.ease = engine::Ease::Linear;
    move.onComplete = [action = std::move(action)] {
        if (action) action();
    };
    tween_1 = tweens.Value(
        0.0f, 1.0f, f.time,
        [place, startPoint, targetPoint, arc = f.pathArc](float t) { place(EMath::Parabola(startPoint, targetPoint, arc, t)); },
        std::move(move), self);
    engine::TweenOptions turn;
    turn.ease = engine::Ease::Linear;
    // The turn lasts as long as the move but carries no callback, so the action runs once per
    // flight and not twice.
    tween_2 = tweens.Value(
        0.0f, 1.0f, f.time,
        [self, local = f.local, startAngles, endAngles, arc = f.rotationArc](float t) {
            glm::vec3 e = EMath::Parabola(startAngles, endAngles, arc, t);
            local ? self->transform().SetLocalEulerAngles(e) : self->transform().SetEulerAngles(e);
        },
        std::move(turn), self);
}

void FlyItemProxy::FlyTo(const glm::vec3& s, const glm::vec3& t, const glm::vec3& angle, std::function<void()> a) {
    // The values follow the order of Flight's fields: stop the running flight, world space, a
    // quarter of a second, a path arc of 2.5 and a rotation arc of 0.5.
    Fly({true, false, 0.25, 2.5f, 0.5f}, s, t, angle, std::move(a));
}
void FlyItemProxy::FlyToPlate(const glm::vec3& s, const glm::vec3& t, std::function<void()> a) {
    // Plate flights take no angle from the caller; they end at zero rotation.
    Fly({false, false, 0.25, 0.5f, 0.5f}, s, t, glm::vec3(0.0f), std::move(a));
}
void FlyItemProxy::FlyToPlate_Slow(const glm::vec3& s, const glm::vec3& t, std::function<void()> a) {
    Fly({true, false, 0.5, 0.5f, 0.5f}, s, t, glm::vec3(0.0f), std::move(a));
}
void FlyItemProxy::FlyToGoal(const glm::vec3& s, const glm::vec3& t, const glm::vec3& angle, std::function<void()> a) {
    // Goal flights are local, so the points and the angle are relative to the object's parent.
    Fly({true, true, 0.25, 2.5f, 0.0f}, s, t, angle, std::move(a));
}
void FlyItemProxy::FlyToGoal_Slow(const glm::vec3& s, const glm::vec3& t, const glm::vec3& angle,
                                  std::function<void()> a) {
    Fly({false, true, 0.5, 2.5f, 0.0f}, s, t, angle, std::move(a));
}

void FlyItemProxy::KillTween() {
    // OnDestroy comes through here too, so the engine is asked for in a way that allows for there
    // being none.
    if (auto* eng = engine::Engine::TryGet()) {
        eng->tweens().Kill(tween_1);
        eng->tweens().Kill(tween_2);
    }
    tween_1 = {};
    tween_2 = {};
}

bool FlyItemProxy::IsFlying() const {
    auto* eng = engine::Engine::TryGet();
    return eng && eng->tweens().IsActive(tween_1);
}
