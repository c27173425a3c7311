/*
 * Switches an animal between resting and walking, with the agent's stopped flag as the state. At
 * rest, Update counts curTime up to intervalTime and calls WalkAction, whose handler is expected
 * to call Walk; while walking it moves the agent until ReachTarget starts the next rest.
 */
#include "Park/ParkAnimalView.h"

#include <glm/glm.hpp>

#include "Park/ParkRandom.h"

ParkAnimalView::ParkAnimalView(engine::GameObject* o, const ParkWalkArea* area) : go_(o) {
    if (!o) return;
    if (auto* root = o->Find("Root")) animator_ = engine::Handle<engine::Animator>(root->GetComponent<engine::Animator>());
    stopMove = o->name() == "Horse";
    // The animal's parent is the agent's space, so the walk area's grid fits only if that parent
    // has the building's origin, rotation and scale.
    meshAgent.Bind(o, o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr, area);
    meshAgent.Stop();
    SetIntervalTime();
}

void ParkAnimalView::Trigger(const char* name) {
    if (auto* a = animator_.get()) a->SetTrigger(name);
}

void ParkAnimalView::Walk(WalkPoint* point, const std::vector<glm::ivec2>& busy) {
    // Without a point nothing changes: the old claim stays and curTime remains past the limit, so
    // Update asks again next frame.
    if (!point || !point->Tran()) return;
    if (targetPoint) targetPoint->SetUse(false);
    targetPoint = point;
    point->SetUse(true);
    meshAgent.Resume();
    Trigger("Walk");
    if (!meshAgent.SetDestination(point->Tran()->position(), busy)) {
        // No way there now (others stand in it): rest here and try another point after the next rest.
        ReachTarget();
    }
}

void ParkAnimalView::SetIntervalTime() { intervalTime = static_cast<float>(ParkRandom::Range(5, 12)); }

// The claim on targetPoint is kept through the rest, so no other animal is sent to this spot until
// Walk picks a new one.
void ParkAnimalView::ReachTarget() {
    curTime = 0;
    meshAgent.Stop();
    Trigger("Idle");
    SetIntervalTime();
}

void ParkAnimalView::Update(float dt, const std::vector<glm::ivec2>& busy) {
    if (stopMove || !go_) return;
    if (meshAgent.isStopped()) {
        curTime += dt;
        if (curTime >= intervalTime && WalkAction) WalkAction(*this);
        return;
    }
    meshAgent.Update(dt, busy);
    if (glm::length(meshAgent.position() - meshAgent.destination()) < kArriveDistance) ReachTarget();
}
