#pragma once
// What must hold of a level's board after any step, whatever the player did and whatever booster
// acted: each animal is in exactly one place (its cell, on its way, or in one slot of its own),
// no more slots are held than are open, and the food of each colour still to come is exactly what
// the animals of that colour still have to eat. A booster that broke one of these would leave the
// board in a state the rules cannot reach; the monkey and the booster tests check them.
#include <string>
#include <vector>

// Each broken rule in words, or nothing. Empty when no level board is up.
std::vector<std::string> BoardFaults();
