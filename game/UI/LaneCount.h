#pragma once
// The food a player cannot see: for each lane whose items run under the booster bar or off the
// bottom of the window, a "+N" badge just above the bar says how many more are queued there (for a
// lane running off the right edge of a landscape window, at that edge). The
// items it counts are not drawn, so the bar never covers food: what is under it is in the count.
#include <cstdint>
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
    // Just above the booster buttons (their tops stand at -510), never over them.
    static constexpr float kBadgeY = -482.0f;
    static constexpr float kBadgeWidth = 84.0f, kBadgeHeight = 44.0f;
    // Badges narrow to stand apart from their neighbours' down to this width; closer lanes put every
    // other badge one row higher.
    static constexpr float kNarrowest = 56.0f, kGap = 4.0f;
    // Lanes that run off the right edge of a landscape window: the items within this much of the
    // edge are counted too, and the badge stands in that room at the lane's height.
    static constexpr float kBadgeRoom = 110.0f;
    void Update() override;
    // The count each lane shows this frame, in lane order (0 for a lane with nothing hidden).
    const std::vector<int>& Hidden() const { return hidden_; }
    // Whether an item's shapes are drawn (false for the items the badges count).
    static bool Drawn(const engine::GameObject& item);

private:
    engine::GameObject* Badge(size_t index);
    // Places the badges of the lanes at these canvas x positions (in lane order) with these counts.
    // A lane's badge: where it stands and what it counts; a badge at the window's right edge stands
    // at its lane's height, the others share the row above the booster buttons.
    struct Shown {
        float x = 0, y = 0;
        int count = 0;
        bool atEdge = false;
    };
    void Lay(const std::vector<Shown>& shown);
    std::vector<Shown> shown_;   // this frame's badges
    std::vector<size_t> order_;  // their order in the bottom row
    std::vector<engine::Handle<engine::GameObject>> badges_;
    std::vector<int> hidden_;
    // The items whose shapes the last count hid, by id; drawn again once they come out (or fly off).
    std::vector<engine::Handle<engine::GameObject>> undrawn_, undrawnNext_;
    // What the last count was made of (see Update); counted again only when it changes.
    uint64_t key_ = 0;
};
