#pragma once
// The content checker: loads every table and layout through the game's own loaders and reports each
// problem with its file and, where there is one, its line and column.
#include <string>
#include <vector>

#include "engine/Engine.h"

struct ContentProblem {
    std::string file;  // relative to the content folder, e.g. "refdata/prop.tsv"
    int line = 0;      // 0 when the problem has no line
    int column = 0;    // 0 when the problem has no column
    std::string message;
    std::string ToString() const;
};

class ContentChecker {
public:
    // Runs every check on the engine's content. The game's tables and layouts are loaded as a side
    // effect, as at start-up.
    static std::vector<ContentProblem> Check(engine::Engine& engine);
};
