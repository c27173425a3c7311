#pragma once
// One animal of a park building: rests a while (5 to 11 s), then walks to a free walk point of its
// building, rests again. An animal named "Horse" stays where the park put it.
#include <functional>
#include <vector>

#include "Park/ParkAgent.h"
#include "Park/WalkPoint.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"

class ParkAnimalView {
public:
    static constexpr float kArriveDistance = 0.1f;
    ParkAnimalView(engine::GameObject* o, const ParkWalkArea* area);

    engine::GameObject* go() const { return go_.get(); }
    engine::Transform* Tran() const { return go_ ? &go_->transform() : nullptr; }
    // Claims the point (letting go of the one held) and walks there.
    void Walk(WalkPoint* point, const std::vector<glm::ivec2>& busy = {});
    void SetIntervalTime();
    void ReachTarget();
    void Update(float dt, const std::vector<glm::ivec2>& busy);

    ParkAgent meshAgent;
    WalkPoint* targetPoint = nullptr;
    std::function<void(ParkAnimalView&)> WalkAction;
    float curTime = 0;
    float intervalTime = 5;
    bool stopMove = false;

private:
    void Trigger(const char* name);
    engine::Handle<engine::GameObject> go_;
    engine::Handle<engine::Animator> animator_;
};
