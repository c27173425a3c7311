#pragma once
// Walks its own object through a fixed list of points at an even speed, turning to face each point
// before it sets off, and calls back at the last one. The board's animals walk their own paths; this
// is for any other object that should walk like one (a template gives it to its object).
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/Component.h"
#include "engine/Tween.h"

class AnimalMoveProxy : public engine::Behaviour {
public:
    std::vector<glm::vec3> path;
    engine::TweenHandle moveTween;
    float Speed = 6;  // units per second
    std::function<void()> action;
    int pathID = 0;
    static constexpr float kTurnTime = 0.2f;

    // Walks the points in order from where the object stands; backCall runs at the last one.
    // Without a call-back or without points nothing walks (and the fault is logged).
    void DoPath(std::vector<glm::vec3> _path, std::function<void()> backCall);
    void MovePath(const glm::vec3& target);
    // One leg to a point, then _action when given; it does not replace the walk of DoPath.
    void DoMove(const glm::vec3& target, std::function<void()> _action = nullptr);

private:
    // Turns over kTurnTime to look at the point, the short way round.
    void LookAt(const glm::vec3& target);
    // A linear move to the point at Speed; onArrive runs when it gets there.
    engine::TweenHandle MoveTo(const glm::vec3& target, std::function<void()> onArrive);
};
