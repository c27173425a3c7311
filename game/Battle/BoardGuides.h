#pragma once
// The guides a board asks for by what it holds rather than by its level number, so they come on
// whichever level first has the thing, in any order of levels: portals, rocks, and the waiting slot
// that opens last (announced on the first board where every slot is open).
#include <vector>

#include "Data/GameTypes.h"
#include "Data/LevelLayout.h"

class WorldInfo;

struct BoardGuides {
    // Cell codes of the layout (AnimalMgr's obstacleID and PortalID).
    int obstacleCode = 3;
    int portalCode = 4;
    // In the order they are shown: Portal, Obstacle, Slot, each when the board has it.
    std::vector<GuideAnimType> Of(const o_Levels* layout, const WorldInfo* world) const;
    // The level at which the slot that opens last opens; 0 when every slot is open from the start.
    static int LastSlotLevel(const WorldInfo* world);
};
