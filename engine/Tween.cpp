/*
 * Animates numbers, transforms, alpha and paths over time, stepped with the clock. A start call
 * takes a Tween from the pool, fills it and queues it; Step counts its delay, reads its start
 * value through Begin, applies eased progress and ends it through Finish. Call-backs may start or
 * kill tweens in the middle of a walk, so busy_ counts the walks under way: meanwhile new tweens
 * wait in added_, and killed ones are only marked dead. Dead tweens go back to the pool at the end
 * of a Step.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Clock.h"
#include "engine/GameObject.h"

namespace engine {

// Progress is clamped on the way in, but the result is not: the Back and Elastic eases pass
// outside 0 to 1 for a while, so users of the result must cope with overshoot.
float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float pi = std::numbers::pi_v<float>;
    constexpr float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1.0f;
    // Four parabolas, each touching 1 where it meets the next. At x = 0.5 the second applies: x
    // becomes about -0.045, and 7.5625 * x * x + 0.75 gives about 0.766.
    auto outBounce = [](float x) {
        const float n1 = 7.5625f, d1 = 2.75f;
        if (x < 1 / d1) return n1 * x * x;
        if (x < 2 / d1) { x -= 1.5f / d1; return n1 * x * x + 0.75f; }
        if (x < 2.5f / d1) { x -= 2.25f / d1; return n1 * x * x + 0.9375f; }
        x -= 2.625f / d1;
        return n1 * x * x + 0.984375f;
    };
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * pi / 2);
        case Ease::OutSine: return std::sin(t * pi / 2);
        case Ease::InOutSine: return -(std::cos(pi * t) - 1) / 2;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InBack: return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack: return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
        case Ease::InOutBack:
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        // The ends are returned as they are because the elastic formulas miss them slightly: this
        // one gives about -0.0005 at 0, and OutElastic about 1.0005 at 1.
        case Ease::InElastic:
            if (t == 0 || t == 1) return t;
            return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * pi / 3));
        case Ease::OutElastic:
            if (t == 0 || t == 1) return t;
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * pi / 3)) + 1;
        case Ease::InBounce: return 1 - outBounce(1 - t);
        case Ease::OutBounce: return outBounce(t);
        case Ease::Flash: return t;
    }
    return t;
}

// The id is fresh even for a pooled tween, so an old handle cannot reach the tween that reuses its
// storage.
TweenHandle TweenManager::Add(std::unique_ptr<Tween> t) {
    t->id = nextId_++;
    TweenHandle h{t->id};
    if (busy_ > 0)
        added_.push_back(std::move(t));
    else
        tweens_.push_back(std::move(t));
    return h;
}

// Resets the state the kinds share; the caller fills in the fields of its own kind and Add gives
// the id. hasOwner remembers that an owner was given, which later tells a destroyed owner from a
// tween that never had one.
std::unique_ptr<TweenManager::Tween> TweenManager::NewTween(Kind kind, GameObject* owner, double duration,
                                                            TweenOptions options) {
    std::unique_ptr<Tween> t;
    if (free_.empty()) {
        t = std::make_unique<Tween>();
        t->points.reserve(kPathRoom);
        t->cumulative.reserve(kPathRoom);
    } else {
        t = std::move(free_.back());
        free_.pop_back();
    }
    t->kind = kind;
    t->owner = owner;
    t->hasOwner = owner != nullptr;
    t->duration = duration;
    t->elapsed = 0;
    t->options = std::move(options);
    t->started = false;
    t->dead = false;
    t->local = t->options.local;
    return t;
}

void TweenManager::Recycle(std::unique_ptr<Tween> t) {
    // What the call-backs captured goes now, as it went with the tween before.
    t->options.onComplete = nullptr;
    t->onUpdate = nullptr;
    t->owner = nullptr;
    t->points.clear();
    t->cumulative.clear();
    free_.push_back(std::move(t));
}

TweenHandle TweenManager::Value(float from, float to, double duration, Callback<void(float)> onUpdate,
                                TweenOptions options, GameObject* owner) {
    auto t = NewTween(Kind::Value, owner, duration, std::move(options));
    t->from = from;
    t->to = to;
    t->onUpdate = std::move(onUpdate);
    return Add(std::move(t));
}

// A tween of one vec3 property of a target's transform, read when the tween starts.
TweenHandle TweenManager::Vec3Tween(GameObject* target, glm::vec3 to, double duration, TweenOptions options,
                                    glm::vec3 (*get)(const Transform&, bool), void (*set)(Transform&, glm::vec3, bool)) {
    // Without a target nothing is queued, so onComplete never runs.
    if (!target) return {};
    auto t = NewTween(Kind::Vec3, target, duration, std::move(options));
    t->from3 = glm::vec3(0.0f);
    t->to3 = to;
    t->get = get;
    t->set = set;
    return Add(std::move(t));
}

// In world space SetPosition converts through the parent as it stands at each step, so the target
// keeps to its world line even if the parent moves.
TweenHandle TweenManager::Move(GameObject* target, glm::vec3 to, double duration, TweenOptions options) {
    return Vec3Tween(
        target, to, duration, std::move(options),
        [](const Transform& tr, bool local) { return local ? tr.localPosition() : tr.position(); },
        [](Transform& tr, glm::vec3 v, bool local) { local ? tr.SetLocalPosition(v) : tr.SetPosition(v); });
}

// Euler angles are interpolated as numbers, so a turn from 0 to 270 goes the long way, as asked.
TweenHandle TweenManager::Rotate(GameObject* target, glm::vec3 toEuler, double duration, TweenOptions options) {
    // World angles are read back within [0, 360): a world yaw of -90 starts as 270, and a tween to
    // 0 then passes through 180. Local angles start from the stored numbers.
    return Vec3Tween(
        target, toEuler, duration, std::move(options),
        [](const Transform& tr, bool local) { return local ? tr.localEulerAngles() : tr.eulerAngles(); },
        [](Transform& tr, glm::vec3 v, bool local) { local ? tr.SetLocalEulerAngles(v) : tr.SetEulerAngles(v); });
}

TweenHandle TweenManager::Scale(GameObject* target, glm::vec3 to, double duration, TweenOptions options) {
    return Vec3Tween(
        target, to, duration, std::move(options), [](const Transform& tr, bool) { return tr.localScale(); },
        [](Transform& tr, glm::vec3 v, bool) { tr.SetLocalScale(v); });
}

// The 1 is a fallback start; Begin replaces it with the current alpha when the target has a
// Fadeable.
TweenHandle TweenManager::Fade(GameObject* target, float to, double duration, TweenOptions options) {
    if (!target) return {};
    auto t = NewTween(Kind::Fade, target, duration, std::move(options));
    t->from = 1.0f;
    t->to = to;
    return Add(std::move(t));
}

// Running lengths let Apply move at even speed whatever the spacing: (0,0,0), (3,0,0), (3,4,0)
// give 0, 3, 7. The target's own position is not read, so it jumps to the first point when the
// tween starts.
TweenHandle TweenManager::Path(GameObject* target, std::span<const glm::vec3> points, double duration,
                               TweenOptions options) {
    if (!target || points.empty()) return {};
    auto t = NewTween(Kind::Path, target, duration, std::move(options));
    t->points.assign(points.begin(), points.end());
    t->cumulative.assign(points.size(), 0.0f);
    for (size_t i = 1; i < points.size(); ++i)
        t->cumulative[i] = t->cumulative[i - 1] + glm::length(points[i] - points[i - 1]);
    return Add(std::move(t));
}

// Runs once the delay is over, so a tween chained behind another starts from where its target is
// by then.
void TweenManager::Begin(Tween& t) {
    GameObject* o = t.owner.get();
    if (!o) return;
    if (t.kind == Kind::Vec3) {
        t.from3 = t.get(o->transform(), t.local);
    } else if (t.kind == Kind::Fade) {
        if (auto* f = o->GetComponent<Fadeable>()) t.from = f->Alpha();
    }
}

void TweenManager::Apply(Tween& t, float k) {
    if (t.kind == Kind::Value) {
        if (t.onUpdate) t.onUpdate(t.from + (t.to - t.from) * k);
        return;
    }
    GameObject* o = t.owner.get();
    if (!o) return;
    switch (t.kind) {
        case Kind::Value: break;
        case Kind::Vec3: t.set(o->transform(), t.from3 + (t.to3 - t.from3) * k, t.local); break;
        case Kind::Fade:
            if (auto* f = o->GetComponent<Fadeable>()) f->SetAlpha(t.from + (t.to - t.from) * k);
            break;
        case Kind::Path: {
            const auto& points = t.points;
            const auto& cumulative = t.cumulative;
            glm::vec3 p = points.back();
            float total = cumulative.back();
            // Halfway along lengths 0, 3, 7, d is 3.5, so i stops at 2 and f is 0.5 / 4 = 0.125.
            // Overshooting eases are held at the path's ends.
            if (total > 0 && k < 1.0f) {
                float d = std::clamp(k, 0.0f, 1.0f) * total;
                size_t i = 1;
                while (i + 1 < points.size() && cumulative[i] < d) ++i;
                float seg = cumulative[i] - cumulative[i - 1];
                // A path opening with two equal points has a zero-length segment at d = 0; the
                // test avoids dividing by it.
                float f = seg > 0 ? (d - cumulative[i - 1]) / seg : 1.0f;
                p = points[i - 1] + (points[i] - points[i - 1]) * f;
            } else if (k <= 0.0f) {
                p = points.front();
            }
            if (t.local)
                o->transform().SetLocalPosition(p);
            else
                o->transform().SetPosition(p);
            break;
        }
    }
}

// A tween killed during its delay has not read its start value, so Begin runs here first. Progress
// is 1 whatever the ease. The tween is dead before onComplete runs, so killing its handle from
// there does not complete it again.
void TweenManager::Finish(Tween& t) {
    if (t.dead) return;
    if (!t.started) {
        t.started = true;
        Begin(t);
    }
    Apply(t, 1.0f);
    t.dead = true;
    if (t.options.onComplete) t.options.onComplete();
}

void TweenManager::MergeAdded() {
    if (busy_ > 0) return;
    for (auto& t : added_) tweens_.push_back(std::move(t));
    added_.clear();
}

// Tweens started by a completion land in added_, which is walked second, so they are matched too:
// KillTarget with complete also finishes a follow-up tween on the same target.
void TweenManager::KillWhere(const std::function<bool(const Tween&)>& match, bool complete) {
    ++busy_;
    // By index: a completion that starts a tween appends to added_ while it is walked.
    for (auto* list : {&tweens_, &added_})
        for (size_t i = 0; i < list->size(); ++i) {
            Tween& t = *(*list)[i];
            if (t.dead || !match(t)) continue;
            if (complete)
                Finish(t);
            else
                t.dead = true;
        }
    --busy_;
    MergeAdded();
}

void TweenManager::Kill(TweenHandle handle, bool complete) {
    KillWhere([&](const Tween& t) { return t.id == handle.id; }, complete);
}

void TweenManager::KillTarget(const GameObject* target, bool complete) {
    if (!target) return;
    uint64_t id = target->InstanceId();
    KillWhere([&](const Tween& t) { return t.hasOwner && t.owner.id() == id; }, complete);
}

void TweenManager::KillAll() {
    for (auto& t : tweens_) t->dead = true;
    for (auto& t : added_) t->dead = true;
}

// A tween waiting out its delay counts as active; one whose owner is gone does not, even before
// Step has marked it dead.
bool TweenManager::IsActive(TweenHandle handle) const {
    for (auto* list : {&tweens_, &added_})
        for (auto& t : *list)
            if (t->id == handle.id) return !t->dead && (!t->hasOwner || t->owner);
    return false;
}

size_t TweenManager::ActiveCount() const {
    size_t n = 0;
    for (auto* list : {&tweens_, &added_})
        for (auto& t : *list)
            if (!t->dead && (!t->hasOwner || t->owner)) ++n;
    return n;
}

void TweenManager::Step(const Clock& clock) {
    ++busy_;
    // Index loop: completions may add tweens, which wait in added_ until this step ends.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        Tween& t = *tweens_[i];
        if (t.dead) continue;
        // An owner destroyed midway ends the tween without onComplete.
        if (t.hasOwner && !t.owner) {
            t.dead = true;
            continue;
        }
        double dt = t.options.unscaled ? clock.UnscaledDeltaTime() : clock.DeltaTime();
        t.elapsed += dt;
        if (t.elapsed < t.options.delay) continue;
        if (!t.started) {
            t.started = true;
            Begin(t);
        }
        double run = t.elapsed - t.options.delay;
        // Testing for a duration of 0 or less first keeps the division below valid; such a tween
        // finishes in the first step that reaches its delay.
        if (t.duration <= 0 || run >= t.duration) {
            Finish(t);
            continue;
        }
        Apply(t, Evaluate(t.options.ease, static_cast<float>(run / t.duration)));
    }
    // Lowered before MergeAdded, which does nothing while a walk is under way.
    --busy_;
    // The finished ones go back to the pool, the others keep their order.
    size_t kept = 0;
    // With slots dead, B, C, B moves to 0 and C to 1, and the resize drops the emptied third.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        if (tweens_[i]->dead)
            Recycle(std::move(tweens_[i]));
        else
            tweens_[kept++] = std::move(tweens_[i]);
    }
    tweens_.resize(kept);
    MergeAdded();
}

}  // namespace engine
