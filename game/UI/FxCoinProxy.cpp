/*
 * Sends pooled icons bursting out of a point and on to a counter. FlyMany sets each one up with
 * SetData and then Spawn or SpawnWorld; both lead to Burst, whose tween ends in Collect, whose
 * tween ends in ClearData, which calls the action and recycles the icon. One tweener handle serves
 * both legs, and canCollect opens the second leg only once the first is over.
 */
#include "UI/FxCoinProxy.h"

#include <glm/gtc/matrix_transform.hpp>

#include "Frame/ObjectPool.h"
#include "UI/Util.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"

int FxCoinProxy::FlyMany(engine::Transform* layer, const glm::vec3& start, const glm::vec3& final, int count,
                          const std::string& iconStr, const std::function<void()>& action, bool world) {
    for (int i = 0; i < count; ++i) {
        engine::GameObject* icon = ObjectPool::Instance().Get("Particle", "FxFly", false);
        // If five icons are asked for and the third cannot be had, two are already flying and 2 is
        // returned.
        if (!icon) return i;  // the pool has logged the missing template
        auto* proxy = icon->GetComponent<FxCoinProxy>();
        if (!proxy) proxy = icon->AddComponent<FxCoinProxy>();
        // The parent is set before the spawn because SpawnWorld reads its start as a position
        // under that parent.
        if (layer) icon->transform().SetParent(layer, true);
        // Each icon gets its own copy of the action, so five icons call it five times.
        proxy->SetData(iconStr, action);
        if (world)
            proxy->SpawnWorld(start, final, 0.75f, 1.0f);
        else
            proxy->Spawn(start, final, 0.75f, 1.0f);
    }
    return count > 0 ? count : 0;
}

void FxCoinProxy::SetData(const std::string& iconStr, std::function<void()> onArrive) {
    engine::GameObject* icon = gameObject().Find("imgIcon");
    imgCoin = icon ? icon->GetComponent<engine::Image>() : nullptr;
    if (!imgCoin) engine::Log::Error("FxCoinProxy: " + gameObject().name() + " has no imgIcon image");
    rectTransform = gameObject().GetComponent<engine::RectTransform>();
    if (imgCoin) Util::SetSprite(imgCoin, iconStr, "UI", false);
    canCollect = false;
    gameObject().SetActive(true);
    action = std::move(onArrive);
    speed = 15.0f;
}

void FxCoinProxy::Spawn(const glm::vec3& start, const glm::vec3& target, float radius, float size) {
    transform().SetPosition(start + glm::vec3(0, 0, kDepth));
    spawnPos = transform().position();
    Burst(target, radius, size);
}

void FxCoinProxy::SpawnWorld(const glm::vec3& start, const glm::vec3& target, float radius, float size) {
    transform().SetLocalPosition(start + glm::vec3(0, 0, kDepth));
    // Reading the world position back turns the local start into world space, which Burst uses for
    // the target and both tweens.
    spawnPos = transform().position();
    Burst(target, radius, size);
}

void FxCoinProxy::Burst(const glm::vec3& target, float radius, float size) {
    speed = 10.0f;
    // The target gets the same depth offset as the start, so the icon keeps in front for the whole
    // flight.
    targetPos = target + glm::vec3(0, 0, kDepth);
    transform().SetLocalScale(glm::vec3(size));
    // A point `radius` above the start, turned about the start in the screen plane.
    float angle = glm::radians(static_cast<float>(engine::Random::Range(0, 361)));
    float r = radius * kCanvasUnit;
    // An angle of 0 points straight up and 90 degrees points left. With radius 0.75 the burst is
    // 75 canvas units long and, at 3 times 100 units a second, takes 0.25 seconds.
    glm::vec3 turned(-std::sin(angle) * r, std::cos(angle) * r, 0);
    flyPos = spawnPos + turned;
    KillTween();
    engine::TweenOptions o;
    o.local = false;
    o.onComplete = [this] {
        canCollect = true;
        Collect();
    };
    tweener = engine::Engine::Get().tweens().Move(&gameObject(), flyPos, glm::distance(spawnPos, flyPos) / (kBurstSpeed * kCanvasUnit),
                                                  std::move(o));
}

void FxCoinProxy::Collect() {
    // Ignores a pointer that enters during the burst, and a second call once the flight to the
    // counter has begun.
    if (!canCollect) return;
    canCollect = false;
    KillTween();
    engine::TweenOptions o;
    o.local = false;
    o.onComplete = [this] { ClearData(); };
    // At the speed of 10 set by Burst, 500 canvas units take 0.5 seconds. A speed of zero gives no
    // time at all instead of a division by zero.
    double time = speed > 0 ? glm::distance(transform().position(), targetPos) / (speed * kCanvasUnit) : 0.0;
    tweener = engine::Engine::Get().tweens().Move(&gameObject(), targetPos, time, std::move(o));
}

void FxCoinProxy::ClearData() {
    KillTween();
    // The action is taken out of the member before it is called, so a repeated ClearData cannot
    // call it again, and the icon is recycled only after it returns.
    auto done = std::move(action);
    action = nullptr;
    if (done) done();
    ObjectPool::Instance().Recycle(&gameObject(), true);
}

void FxCoinProxy::KillTween() {
    if (auto* eng = engine::Engine::TryGet()) eng->tweens().Kill(tweener);
    tweener = {};
}
