#pragma once
// One reward icon: it bursts out of a point, then flies to its counter, calls back and goes back to
// the pool.
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/Component.h"
#include "engine/Tween.h"
#include "engine/UI.h"

class FxCoinProxy : public engine::Behaviour {
public:
    // Radii and speeds are given in world units of the screen canvas; our canvas is laid out in
    // reference pixels, 100 to such a unit.
    static constexpr float kCanvasUnit = 100.0f;
    static constexpr float kDepth = -3.0f;  // icons fly in front of the canvas they start on
    static constexpr float kBurstSpeed = 3.0f;

    engine::Image* imgCoin = nullptr;
    glm::vec3 spawnPos{0.0f}, flyPos{0.0f}, targetPos{0.0f};
    engine::TweenHandle tweener;
    engine::RectTransform* rectTransform = nullptr;
    std::function<void()> action;
    bool canCollect = false;
    float speed = 15.0f;  // world units of the canvas per second

    // count icons from the pool, under layer, each set up with iconStr and action and spawned at start
    // (a world position, or with world set a local one) towards final; how many set off (fewer when
    // the pool has no icon). action is called as each one lands.
    static int FlyMany(engine::Transform* layer, const glm::vec3& start, const glm::vec3& final, int count,
                        const std::string& iconStr, const std::function<void()>& action, bool world);

    void SetData(const std::string& iconStr, std::function<void()> action);
    // spawnPos in world space.
    void Spawn(const glm::vec3& spawnPos, const glm::vec3& targetPos, float radius, float size);
    // spawnPos as the local position under the icon's parent.
    void SpawnWorld(const glm::vec3& spawnPos, const glm::vec3& targetPos, float radius, float size);
    void Collect();
    void PointerEnter() { Collect(); }
    void ClearData();
    void OnDestroy() override { KillTween(); }

private:
    void Burst(const glm::vec3& target, float radius, float size);
    void KillTween();
};
