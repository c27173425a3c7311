#pragma once
// Tweens: timed changes of a position, rotation, scale, alpha, a path or any value, with easing,
// a completion call-back, kill without completing, and scaled or unscaled time. A tween bound to an
// object ends quietly when the object is gone or has gone back to its pool.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

#include "engine/Callback.h"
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
    Callback<void()> onComplete;
};

class TweenManager {
public:
    // The value goes from `from` to `to`; onUpdate sees each eased value.
    TweenHandle Value(float from, float to, double duration, Callback<void(float)> onUpdate,
                      TweenOptions options = {}, GameObject* owner = nullptr);
    TweenHandle Move(GameObject* target, glm::vec3 to, double duration, TweenOptions options = {});
    TweenHandle Rotate(GameObject* target, glm::vec3 toEuler, double duration, TweenOptions options = {});
    TweenHandle Scale(GameObject* target, glm::vec3 to, double duration, TweenOptions options = {});
    // Fades the first Fadeable component of the target.
    TweenHandle Fade(GameObject* target, float to, double duration, TweenOptions options = {});
    // Follows the points (the first is where it starts) at an even speed; the points are copied.
    TweenHandle Path(GameObject* target, std::span<const glm::vec3> points, double duration, TweenOptions options = {});
    TweenHandle Path(GameObject* target, std::initializer_list<glm::vec3> points, double duration,
                     TweenOptions options = {}) {
        return Path(target, std::span<const glm::vec3>(points.begin(), points.size()), duration, std::move(options));
    }

    // Ends a tween; with complete it jumps to its end and calls its completion first.
    void Kill(TweenHandle handle, bool complete = false);
    void KillTarget(const GameObject* target, bool complete = false);
    void KillAll();
    bool IsActive(TweenHandle handle) const;
    size_t ActiveCount() const;

    void Step(const Clock& clock);

private:
    // What a tween changes. Tweens live in a pool: a finished one is kept, with the room of its
    // lists, for the next tween, so starting tweens in play costs no allocation.
    enum class Kind { Value, Vec3, Fade, Path };
    static constexpr size_t kPathRoom = 16;  // points a new tween has room for (a hop has ten)
    struct Tween {
        uint64_t id = 0;
        Kind kind = Kind::Value;
        Handle<GameObject> owner;  // a tween on an object ends quietly with the object's tenure
        bool hasOwner = false;
        double duration = 0;
        double elapsed = 0;
        TweenOptions options;
        bool started = false;
        bool dead = false;
        bool local = true;
        // Value and Fade: from and to (a fade reads from when it starts).
        float from = 0, to = 0;
        Callback<void(float)> onUpdate;
        // Vec3: one property of the target's transform, read when the tween starts.
        glm::vec3 from3{0.0f}, to3{0.0f};
        glm::vec3 (*get)(const Transform&, bool) = nullptr;
        void (*set)(Transform&, glm::vec3, bool) = nullptr;
        // Path: the points and the distance along them to each.
        std::vector<glm::vec3> points;
        std::vector<float> cumulative;
    };
    // A tween from the pool that runs for duration with options, owned by owner when there is one.
    std::unique_ptr<Tween> NewTween(Kind kind, GameObject* owner, double duration, TweenOptions options);
    TweenHandle Add(std::unique_ptr<Tween> t);
    TweenHandle Vec3Tween(GameObject* target, glm::vec3 to, double duration, TweenOptions options,
                          glm::vec3 (*get)(const Transform&, bool), void (*set)(Transform&, glm::vec3, bool));
    // Captures the start values when the delay is over.
    static void Begin(Tween& t);
    // Sets the eased progress 0..1.
    static void Apply(Tween& t, float k);
    void Finish(Tween& t);
    // Ends every live tween that matches; a completion may start new tweens meanwhile.
    void KillWhere(const std::function<bool(const Tween&)>& match, bool complete);
    void MergeAdded();
    // Gives the finished tweens back to the pool, their call-backs dropped.
    void Recycle(std::unique_ptr<Tween> t);

    std::vector<std::unique_ptr<Tween>> tweens_;
    std::vector<std::unique_ptr<Tween>> added_;
    std::vector<std::unique_ptr<Tween>> free_;
    int busy_ = 0;
    uint64_t nextId_ = 1;
};

}  // namespace engine
