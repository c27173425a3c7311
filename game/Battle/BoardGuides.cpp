/*
 * The layout's cell codes decide the Portal and Obstacle guides and the world's slots decide the
 * Slot guide; a null pointer only drops the guides that depend on it.
 */
#include "Battle/BoardGuides.h"

#include <algorithm>

#include "Battle/WorldInfo.h"

std::vector<GuideAnimType> BoardGuides::Of(const o_Levels* layout, const WorldInfo* world) const {
    std::vector<GuideAnimType> out;
    if (layout) {
        auto has = [&](int code) { return std::find(layout->b_t.begin(), layout->b_t.end(), code) != layout->b_t.end(); };
        if (has(portalCode)) out.push_back(GuideAnimType::Portal);
        if (has(obstacleCode)) out.push_back(GuideAnimType::Obstacle);
    }
    // The first test is needed because a board with every slot open from the start, or with no
    // slots, would also pass the all-open test.
    if (world && LastSlotLevel(world) > 0 &&
        std::all_of(world->blockList.begin(), world->blockList.end(), [](const auto& b) { return b->hasUnlock; }))
        out.push_back(GuideAnimType::Slot);
    return out;
}

int BoardGuides::LastSlotLevel(const WorldInfo* world) {
    int last = 0;
    // An UnlockLevel of 1 or less counts as open from the start: 1, 5, 9 gives 9, while 1, 1 gives
    // 0.
    if (world)
        for (const auto& b : world->blockList)
            if (b->refBlock && b->refBlock->UnlockLevel > 1) last = std::max(last, b->refBlock->UnlockLevel);
    return last;
}
