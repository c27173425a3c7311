/*
 * Chains one linear tween per leg: DoPath stores the points and the call-back, and MovePath starts
 * a leg whose completion starts the next. Turning is a separate tween beside the move, so the
 * object is already moving while it turns. pathID carries the progress between legs.
 */
#include "Battle/AnimalMoveProxy.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"

namespace {
engine::TweenManager& Tweens() { return engine::Engine::Get().tweens(); }
}  // namespace

void AnimalMoveProxy::DoPath(std::vector<glm::vec3> _path, std::function<void()> backCall) {
    if (!backCall || _path.empty()) {
        engine::Log::Error("AnimalMoveProxy: " + gameObject().Path() + " was given " +
                           (_path.empty() ? "no points to walk" : "no call-back for the end of its walk"));
        return;
    }
    path = std::move(_path);
    action = std::move(backCall);
    pathID = 0;
    MovePath(path[0]);
}

void AnimalMoveProxy::MovePath(const glm::vec3& target) {
    Tweens().Kill(moveTween);
    // Steps on before the leg starts, so during it pathID is the index of the next point. With
    // three points the last arrival finds 3 > 2 and runs action.
    ++pathID;
    LookAt(target);
    // Holds a handle, not this, because the component may be gone when the tween completes.
    moveTween = MoveTo(target, [self = engine::Handle<AnimalMoveProxy>(this)] {
        AnimalMoveProxy* me = self.get();
        if (!me) return;
        if (me->pathID > static_cast<int>(me->path.size()) - 1) {
            if (me->action) me->action();
        } else {
            me->MovePath(me->path[static_cast<size_t>(me->pathID)]);
        }
    });
}

void AnimalMoveProxy::DoMove(const glm::vec3& target, std::function<void()> _action) {
    Tweens().Kill(moveTween);
    LookAt(target);
    MoveTo(target, std::move(_action));
}

void AnimalMoveProxy::LookAt(const glm::vec3& target) {
    engine::Transform& tr = transform();
    glm::vec3 d = target - tr.position();
    float flat = std::sqrt(d.x * d.x + d.z * d.z);
    if (flat < 1e-6f && std::abs(d.y) < 1e-6f) return;  // already there: nothing to face
    // Facing +z is no turn; a point above tilts it up (a negative turn about x).
    glm::vec3 world(-glm::degrees(std::atan2(d.y, flat)), flat < 1e-6f ? tr.eulerAngles().y : glm::degrees(std::atan2(d.x, d.z)), 0);
    glm::quat q = engine::Transform::EulerToQuat(world);
    // The tween is given local angles, so the parent's rotation is taken out first.
    if (engine::Transform* parent = tr.parent()) q = glm::inverse(parent->rotation()) * q;
    glm::vec3 want = engine::Transform::QuatToEuler(q);
    glm::vec3 now = tr.localEulerAngles();
    // Keeps each axis within half a turn of its current angle: from 350 to 10 it becomes 370, a
    // turn of 20 degrees instead of 340 back.
    for (int i = 0; i < 3; ++i) want[i] = now[i] + std::remainder(want[i] - now[i], 360.0f);
    engine::TweenOptions o;
    o.ease = engine::Ease::Linear;
    Tweens().Rotate(&gameObject(), want, kTurnTime, o);
}

engine::TweenHandle AnimalMoveProxy::MoveTo(const glm::vec3& target, std::function<void()> onArrive) {
    engine::TweenOptions o;
    o.ease = engine::Ease::Linear;
    o.local = false;
    o.onComplete = std::move(onArrive);
    float distance = glm::length(target - transform().position());
    // At Speed 6, 3 units take 0.5 seconds; a zero or negative Speed gives zero duration instead
    // of a bad division.
    double seconds = Speed > 0 ? distance / Speed : 0.0;
    return Tweens().Move(&gameObject(), target, seconds, o);
}
