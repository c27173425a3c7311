#pragma once
// The content checker: loads every table and layout through the game's own loaders and reports each
// problem with its file and, where there is one, its line and column.
#include <string>
#include <vector>

#include "Data/ContentProblem.h"
#include "engine/Engine.h"

class ContentChecker {
public:
    // Runs every check on the engine's content. The game's tables and layouts are loaded as a side
    // effect, as at start-up.
    static std::vector<ContentProblem> Check(engine::Engine& engine);
};
