#pragma once
// The food a player cannot see: for each lane whose items run under the booster bar or off the
// bottom of the window, a "+N" badge just above the bar says how many more are queued there.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class Text;
}

class LaneCount : public engine::Behaviour {
public:
    // Canvas height of the booster bar's top edge (items below it are hidden) and of the badges.
    static constexpr float kHiddenBelow = -500.0f;
    static constexpr float kBadgeY = -498.0f;
    void Update() override;
    // The count each lane shows this frame, in lane order (0 for a lane with nothing hidden).
    const std::vector<int>& Hidden() const { return hidden_; }

private:
    engine::GameObject* Badge(size_t index);
    std::vector<engine::Handle<engine::GameObject>> badges_;
    std::vector<int> hidden_;
};
