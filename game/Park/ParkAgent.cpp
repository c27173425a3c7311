/*
 * Turns a path over grid cells into waypoints and moves a body along them frame by frame.
 * SetDestination fills points_ and Update uses them up from the front; a stopped agent keeps them
 * for Resume. The waypoints are local to the space object, so they stay valid when the building
 * moves. The area is held as a plain pointer and must outlive the agent.
 */
#include "Park/ParkAgent.h"

#include <algorithm>
#include <cmath>

void ParkAgent::Bind(engine::GameObject* body, engine::GameObject* space, const ParkWalkArea* area) {
    body_ = engine::Handle<engine::GameObject>(body);
    space_ = engine::Handle<engine::GameObject>(space);
    area_ = area;
    if (body) destLocal_ = body->transform().localPosition();
}

glm::vec3 ParkAgent::position() const {
    auto* b = body_.get();
    return b ? b->transform().position() : glm::vec3(0.0f);
}

glm::vec3 ParkAgent::destination() const {
    auto* s = space_.get();
    return s ? s->transform().TransformPoint(destLocal_) : destLocal_;
}

glm::ivec2 ParkAgent::Cell() const {
    auto* b = body_.get();
    // (-1, -1) lies outside every grid: FindPath refuses it as a start, and as a busy entry it
    // blocks nothing.
    return area_ && b ? area_->CellAt(b->transform().localPosition()) : glm::ivec2(-1);
}

bool ParkAgent::SetDestination(const glm::vec3& world, const std::vector<glm::ivec2>& busy) {
    auto* b = body_.get();
    auto* s = space_.get();
    points_.clear();
    Unblock();
    if (!b || !s) return false;
    glm::vec3 local = s->transform().InverseTransformPoint(world);
    // Keeping the body's own height makes the distance to the destination purely horizontal, which
    // the arrival test relies on.
    local.y = b->transform().localPosition().y;
    destLocal_ = local;
    if (!area_) {  // no walk area: straight there
        points_.push_back(local);
        return true;
    }
    auto path = area_->FindPath(Cell(), area_->CellAt(local), busy);
    // Of a path of four cells, the second and third give their centres and the exact point
    // replaces the fourth; one or two cells give just the point.
    if (!path) return false;
    // Through the middles of the cells between, then to the point itself.
    for (size_t i = 1; i + 1 < path->size(); ++i) {
        glm::vec3 c = area_->CellCentre((*path)[i]);
        points_.push_back({c.x, local.y, c.z});
    }
    points_.push_back(local);
    return true;
}

void ParkAgent::Update(float dt, const std::vector<glm::ivec2>& busy) {
    auto* b = body_.get();
    if (stopped_ || !b || points_.empty()) return;
    auto& t = b->transform();
    glm::vec3 at = t.localPosition();
    glm::vec3 next = points_.front();
    if (area_) {
        glm::ivec2 cell = area_->CellAt(next);
        // A waypoint in the agent's own cell is never held up. Otherwise the first blocked frame
        // starts the timer, later ones wait, and once replan_ is set SetDestination plans again.
        if (cell != Cell() && std::find(busy.begin(), busy.end(), cell) != busy.end()) {
            // Someone stands where it goes next: wait a little, then look for a way around them.
            if (replan_)
                SetDestination(destination(), busy);
            else if (!blocked_.Running())
                blocked_.Start(kWaitReplan, [this] { replan_ = true; });
            return;
        }
    }
    // The way is free, so the wait is dropped and the next busy cell gets its full delay.
    Unblock();
    glm::vec3 d = next - at;
    d.y = 0;
    float len = glm::length(d);
    float step = kSpeed * dt;
    if (len > 1e-4f) t.SetLocalEulerAngles({0, glm::degrees(std::atan2(d.x, d.z)), 0});
    // Snapping to the point prevents overshoot: with dt 0.05 the step is 0.08, so a point 0.05
    // away is reached and the remaining 0.03 dropped. Past this test len is above 0, so the
    // division below is defined.
    if (len <= step) {
        t.SetLocalPosition({next.x, at.y, next.z});
        points_.erase(points_.begin());
    } else {
        t.SetLocalPosition(at + d / len * step);
    }
}
