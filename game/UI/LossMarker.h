#pragma once
// Shows why a level is being lost: while the fail delay runs, and while the failure window is open
// over the board, every animal waiting in a slot (none of them can be fed then) and every lane front
// gets a warning mark: a red plate under it and a warning sign at its corner, both shaking. The marks
// are objects of their own that follow their targets; the board's objects are never changed, so a
// retry or a continue leaves nothing behind on them.
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}

class LossMarker : public engine::Behaviour {
public:
    void Update() override;
    // Whether the board shows a loss now (the fail delay runs or the failure window is open).
    static bool Showing();
    // How many animals and lane fronts carry a mark this frame.
    int MarkedCount() const { return static_cast<int>(used_); }

private:
    void Mark(const glm::vec3& at, bool animal, double time);
    std::vector<engine::Handle<engine::GameObject>> marks_;
    size_t used_ = 0;
};
