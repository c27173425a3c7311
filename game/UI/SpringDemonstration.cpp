/*
 * Plays a turn and a flight together on the animation's spring event, and on the recover event
 * stops both and restores the pose. Start finds the two proxies and records the position that
 * serves as the flight's origin and as the place to return to. Starting a turn, recovering and
 * being destroyed all kill the tween in turnTW_, so two turns never run at once.
 */
#include "UI/SpringDemonstration.h"

#include "Battle/AniEventProxy.h"
#include "UI/FlyItemProxy.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/JsonValues.h"
#include "engine/Log.h"

void SpringDemonstration::Load(const nlohmann::json& values, std::string& error) {
    engine::ReadText(values, "aniEvent", aniEventPath_, error, "the path of the object with the animation's events");
}

void SpringDemonstration::Start() {
    flyItem = gameObject().GetComponent<FlyItemProxy>();
    // Read once, so the object must be at its resting place when Start runs. From (0, 0, 2) the
    // flight ends at (0, 0, -3).
    startPos = transform().position();
    targetPos = startPos + kFlight;
    if (aniEventPath_.empty())
        aniEvent = gameObject().GetComponent<AniEventProxy>();
    // The climb ends at the first proxy found; an object at the path without an AniEventProxy does
    // not stop it.
    for (engine::GameObject* o = &gameObject(); o && !aniEvent; o = o->parent())
        if (engine::GameObject* found = o->Find(aniEventPath_)) aniEvent = found->GetComponent<AniEventProxy>();
    AniEventProxy* events = aniEvent.get();
    if (!events) {
        engine::Log::Error("SpringDemonstration on " + gameObject().name() + ": no AniEventProxy at \"" + aniEventPath_ +
                           "\"; the demonstration stays still");
        return;
    }
    // The callbacks are stored in the proxy and may outlive this object, so they hold a handle and
    // do nothing once it is gone.
    engine::Handle<SpringDemonstration> self(this);
    events->SpringAction = [self] {
        if (SpringDemonstration* d = self.get()) d->OnSpringDemonstration();
    };
    events->SpringRecoverAction = [self] {
        if (SpringDemonstration* d = self.get()) d->OnSpringRecover();
    };
}

void SpringDemonstration::OnDestroy() { engine::Engine::Get().tweens().Kill(turnTW_); }

void SpringDemonstration::OnSpringDemonstration() {
    RotateXEuler(kTurnTime, 360.0f);
    if (FlyItemProxy* fly = flyItem.get()) fly->FlyTo(startPos, targetPos, nullptr);
}

void SpringDemonstration::OnSpringRecover() {
    auto& tweens = engine::Engine::Get().tweens();
    // Both motions stop before the pose is set, or their next step would overwrite it.
    tweens.Kill(turnTW_);
    if (FlyItemProxy* fly = flyItem.get()) fly->KillTween();
    transform().SetPosition(startPos);
    transform().SetEulerAngles({0.0f, -180.0f, 0.0f});
}

void SpringDemonstration::RotateXEuler(double duration, float targetEulerX) {
    auto& tweens = engine::Engine::Get().tweens();
    tweens.Kill(turnTW_);
    // Y and Z are captured once, because Euler angles read back in mid-turn can come out as a
    // different triple for the same rotation.
    const glm::vec3 from = transform().eulerAngles();
    engine::Handle<SpringDemonstration> self(this);
    turnTW_ = tweens.Value(
        from.x, targetEulerX, duration,
        [self, from](float x) {
            if (SpringDemonstration* d = self.get()) d->transform().SetEulerAngles({x, from.y, from.z});
        },
        {}, &gameObject());
}
