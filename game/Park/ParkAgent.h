#pragma once
// The small walking agent of a park animal: given a destination it walks there over its building's
// walk area, around blocked cells and around the building's other animals, at a steady speed.
// It moves the animal's transform in the building's space and turns it to face where it goes.
#include <glm/glm.hpp>
#include <vector>

#include "Park/ParkWalkArea.h"
#include "engine/GameObject.h"
#include "engine/Timer.h"

class ParkAgent {
public:
    static constexpr float kSpeed = 1.6f;       // world units per second
    static constexpr float kWaitReplan = 0.5f;  // seconds to wait for a busy cell before finding another way

    // body: the animal; space: the building whose walk area holds it.
    void Bind(engine::GameObject* body, engine::GameObject* space, const ParkWalkArea* area);
    // Plans the way to a point (world space) and goes; false, and standing still, when there is none.
    bool SetDestination(const glm::vec3& world, const std::vector<glm::ivec2>& busy = {});
    glm::vec3 destination() const;
    void Stop() { stopped_ = true; }
    void Resume() { stopped_ = false; }
    bool isStopped() const { return stopped_; }
    glm::vec3 position() const;
    // The cell it stands on, for the other animals to walk around.
    glm::ivec2 Cell() const;
    // One step of walking; busy: the cells of the building's other animals.
    void Update(float dt, const std::vector<glm::ivec2>& busy);
    const std::vector<glm::vec3>& Waypoints() const { return points_; }

private:
    engine::Handle<engine::GameObject> body_, space_;
    const ParkWalkArea* area_ = nullptr;
    std::vector<glm::vec3> points_;  // what is left of the way, in the building's space
    glm::vec3 destLocal_{0.0f};
    bool stopped_ = true;
    // Standing before a busy cell: after kWaitReplan the agent looks for another way.
    engine::Timeout blocked_;
    bool replan_ = false;
    void Unblock() {
        blocked_.Stop();
        replan_ = false;
    }
};
