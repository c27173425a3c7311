#pragma once
// A collection item's look as its row and its details panel show it: the name and a swatch of the
// sky over the ground. Item 0 is the look every player starts with, each level's own sky and fields.
#include "engine/Text.h"
#include "engine/UI.h"

namespace LookPreview {
// Fills whichever of the three controls there are for the item.
void Show(int itemId, engine::Text* name, engine::Image* sky, engine::Image* ground);
}  // namespace LookPreview
