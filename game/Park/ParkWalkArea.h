#pragma once
// Where a building's animals may walk: a small grid over the building's ground, in the building's own
// space, with the cells its fences, huts and trees stand on marked blocked; and the path finder (A*)
// that leads an animal around them. Content gives the grid on the building's child "WalkArea":
//   "origin": [x, z] of the corner of cell (0, 0), "cell": the side of one cell,
//   "map": rows of '.' (walkable) and '#' (blocked), row 0 at the origin's z, column 0 at its x.
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"

class ParkWalkArea : public engine::Behaviour {
public:
    glm::vec2 origin{0.0f};
    float cell = 1.0f;
    std::vector<std::string> map;

    void Load(const nlohmann::json& values, std::string& error) override;

    int Cols() const { return map.empty() ? 0 : static_cast<int>(map[0].size()); }
    int Rows() const { return static_cast<int>(map.size()); }
    bool Inside(glm::ivec2 c) const { return c.x >= 0 && c.y >= 0 && c.x < Cols() && c.y < Rows(); }
    bool Walkable(glm::ivec2 c) const;
    // The cell under a point of the building's space (x, z); it may lie outside the grid.
    glm::ivec2 CellAt(const glm::vec3& local) const;
    glm::vec3 CellCentre(glm::ivec2 c) const;
    // Whether a point of the building's space lies on a walkable cell.
    bool WalkableAt(const glm::vec3& local) const { return Walkable(CellAt(local)); }

    // The cells from start to goal (both included) over walkable cells that are not busy, moving to the
    // eight neighbours without cutting a blocked corner; nothing when there is no way. The start cell
    // is left even when it is blocked or busy (an animal standing there must be able to leave).
    std::optional<std::vector<glm::ivec2>> FindPath(glm::ivec2 start, glm::ivec2 goal,
                                                    const std::vector<glm::ivec2>& busy = {}) const;
};
