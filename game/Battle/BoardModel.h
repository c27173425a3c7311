#pragma once
// The level being played as the solver's model sees it: read from the animals, the portals, the
// lanes and the waiting slots once nothing moves. The bot and the checks of the model use it.
#include <optional>

#include "Battle/PuzzleModel.h"

namespace boardmodel {

// Nothing moves: nobody walks, flies or leaves, no food is on its way or stepping up its lane, and
// no full animal still waits in its slot to leave.
bool AtRest();
// Nothing that the rules still wait on moves: nobody walks or flies to a slot and no item steps up
// its lane. Animals that are full may still be eating or walking off; the position is the same.
bool Calm();
// The position now; nothing while the board is not calm or no level is built.
std::optional<PuzzleModel> Now();

}  // namespace boardmodel
