#pragma once
// Tweens: timed changes of a position, rotation, scale, alpha, a path or any value, with easing,
// a completion call-back, kill without completing, and scaled or unscaled time. A tween bound to an
// object ends quietly when the object is gone or has gone back to its pool.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/Object.h"

namespace engine {

class Clock;
class GameObject;
class Transform;

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic,
    InBounce, OutBounce,
    Flash,  // one flash: an even change from start to end
};

float Evaluate(Ease ease, float t);

// Something that has an alpha (renderers, UI graphics, groups).
class Fadeable {
public:
    virtual ~Fadeable() = default;
    virtual float Alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

struct TweenHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

struct TweenOptions {
    Ease ease = Ease::OutQuad;
    double delay = 0;
    bool unscaled = false;
    bool local = true;  // moves and rotations in the parent's space, else in world space
    std::function<void()> onComplete;
};

class TweenManager {
public:
    // The value goes from `from` to `to`; onUpdate sees each eased value.
    TweenHandle Value(float from, float to, double duration, std::function<void(float)> onUpdate,
                      TweenOptions options = {}, GameObject* owner = nullptr);
    TweenHandle Move(GameObject* target, glm::vec3 to, double duration, TweenOptions options = {});
    TweenHandle Rotate(GameObject* target, glm::vec3 toEuler, double duration, TweenOptions options = {});
    TweenHandle Scale(GameObject* target, glm::vec3 to, double duration, TweenOptions options = {});
    // Fades the first Fadeable component of the target.
    TweenHandle Fade(GameObject* target, float to, double duration, TweenOptions options = {});
    // Follows the points (the first is where it starts) at an even speed.
    TweenHandle Path(GameObject* target, std::vector<glm::vec3> points, double duration, TweenOptions options = {});

    // Ends a tween; with complete it jumps to its end and calls its completion first.
    void Kill(TweenHandle handle, bool complete = false);
    void KillTarget(const GameObject* target, bool complete = false);
    void KillAll();
    bool IsActive(TweenHandle handle) const;
    size_t ActiveCount() const;

    void Step(const Clock& clock);

private:
    struct Tween {
        uint64_t id;
        Handle<GameObject> owner;  // a tween on an object ends quietly with the object's tenure
        bool hasOwner = false;
        double duration;
        double elapsed = 0;
        TweenOptions options;
        bool started = false;
        bool dead = false;
        std::function<void()> begin;       // captures start values when the delay is over
        std::function<void(float)> apply;  // eased progress 0..1
    };
    // A tween that runs for duration with options, owned by owner when there is one.
    static std::unique_ptr<Tween> NewTween(GameObject* owner, double duration, TweenOptions options);
    TweenHandle Add(std::unique_ptr<Tween> t);
    TweenHandle Vec3Tween(GameObject* target, glm::vec3 to, double duration, TweenOptions options,
                          glm::vec3 (*get)(const Transform&, bool), void (*set)(Transform&, glm::vec3, bool));
    void Finish(Tween& t);
    // Ends every live tween that matches; a completion may start new tweens meanwhile.
    void KillWhere(const std::function<bool(const Tween&)>& match, bool complete);
    void MergeAdded();

    std::vector<std::unique_ptr<Tween>> tweens_;
    std::vector<std::unique_ptr<Tween>> added_;
    int busy_ = 0;
    uint64_t nextId_ = 1;
};

}  // namespace engine
