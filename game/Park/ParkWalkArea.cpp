/*
 * Reads a grid of text rows from content, converts between points and cells, and searches the grid
 * for the cheapest path. A cell's x is the column and its y the row, which runs along the
 * building's z axis. FindPath works on local arrays indexed by cell id and changes nothing in the
 * area, so animals can share one grid.
 */
#include "Park/ParkWalkArea.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <queue>

// A bad origin or cell keeps its earlier value, while a bad map is emptied, which leaves nothing
// walkable. When several values are bad, error holds the last message.
void ParkWalkArea::Load(const nlohmann::json& v, std::string& error) {
    if (auto it = v.find("origin"); it != v.end()) {
        if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number())
            origin = {(*it)[0].get<float>(), (*it)[1].get<float>()};
        else
            error = "\"origin\" must be an array of 2 numbers";
    }
    if (auto it = v.find("cell"); it != v.end()) {
        // CellAt divides by this value, so 0 must not get through.
        if (it->is_number() && it->get<float>() > 0)
            cell = it->get<float>();
        else
            error = "\"cell\" must be a number above 0";
    }
    if (auto it = v.find("map"); it != v.end()) {
        map.clear();
        bool ok = it->is_array();
        if (ok)
            for (auto& row : *it) {
                if (!row.is_string()) {
                    ok = false;
                    break;
                }
                map.push_back(row.get<std::string>());
            }
        if (ok)
            for (auto& row : map)
                ok = ok && row.size() == map.front().size() &&
                     row.find_first_not_of(".#") == std::string::npos;
        if (!ok) {
            map.clear();
            error = "\"map\" must be rows of the same length made of '.' and '#'";
        }
    }
}

bool ParkWalkArea::Walkable(glm::ivec2 c) const {
    // Inside must be tested first: a negative index cast to size_t would become huge and read
    // outside the map.
    return Inside(c) && map[static_cast<size_t>(c.y)][static_cast<size_t>(c.x)] == '.';
}

glm::ivec2 ParkWalkArea::CellAt(const glm::vec3& local) const {
    // Floor, not a plain cast: with origin 0 and cell 1, x = -0.3 gives -1, outside the grid,
    // where a cast would give column 0.
    return {static_cast<int>(std::floor((local.x - origin.x) / cell)),
            static_cast<int>(std::floor((local.z - origin.y) / cell))};
}

glm::vec3 ParkWalkArea::CellCentre(glm::ivec2 c) const {
    return {origin.x + (static_cast<float>(c.x) + 0.5f) * cell, 0.0f, origin.y + (static_cast<float>(c.y) + 0.5f) * cell};
}

std::optional<std::vector<glm::ivec2>> ParkWalkArea::FindPath(glm::ivec2 start, glm::ivec2 goal,
                                                             const std::vector<glm::ivec2>& busy) const {
    if (!Inside(start) || !Walkable(goal)) return std::nullopt;
    if (std::find(busy.begin(), busy.end(), goal) != busy.end()) return std::nullopt;
    const int cols = Cols(), rows = Rows();
    // Row by row: with 5 columns, cell (2, 1) is 7, and 7 % 5 and 7 / 5 give it back.
    auto id = [cols](glm::ivec2 c) { return c.y * cols + c.x; };
    auto open = [&](glm::ivec2 c) {
        return Walkable(c) && std::find(busy.begin(), busy.end(), c) == busy.end();
    };
    // Octile distance: the exact cost of the way with no obstacle.
    auto h = [goal](glm::ivec2 c) {
        // For 3 across and 1 down this gives 3 + 0.414 = 3.414, one diagonal step and two straight
        // ones. It never exceeds the real cost, which is what makes the path found the shortest.
        float dx = static_cast<float>(std::abs(c.x - goal.x)), dy = static_cast<float>(std::abs(c.y - goal.y));
        return std::max(dx, dy) + (std::sqrt(2.0f) - 1.0f) * std::min(dx, dy);
    };
    const size_t n = static_cast<size_t>(cols * rows);
    std::vector<float> cost(n, INFINITY);
    std::vector<int> from(n, -1);
    std::vector<bool> closed(n, false);
    using Entry = std::pair<float, int>;  // estimated total, cell id
    // std::greater puts the smallest estimate on top; equal ones are ordered by cell id, so the
    // same input gives the same path.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> frontier;
    cost[static_cast<size_t>(id(start))] = 0;
    frontier.push({h(start), id(start)});
    while (!frontier.empty()) {
        int at = frontier.top().second;
        frontier.pop();
        // A cell is pushed again whenever a cheaper way to it turns up, and the older entries stay
        // in the queue; those are skipped here.
        if (closed[static_cast<size_t>(at)]) continue;
        closed[static_cast<size_t>(at)] = true;
        glm::ivec2 c(at % cols, at / cols);
        if (c == goal) {
            std::vector<glm::ivec2> path;
            // Follows the links back from the goal. The start's link stays -1, since no way can
            // beat its cost of 0, and that ends the loop.
            for (int i = at; i >= 0; i = from[static_cast<size_t>(i)]) path.push_back({i % cols, i / cols});
            std::reverse(path.begin(), path.end());
            return path;
        }
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                if (!dx && !dy) continue;
                glm::ivec2 next(c.x + dx, c.y + dy);
                if (!open(next)) continue;
                // A diagonal step needs both cells beside it free, or it would clip a fence's corner.
                if (dx && dy && (!open({c.x + dx, c.y}) || !open({c.x, c.y + dy}))) continue;
                float step = dx && dy ? std::sqrt(2.0f) : 1.0f;
                size_t ni = static_cast<size_t>(id(next));
                float g = cost[static_cast<size_t>(at)] + step;
                if (g < cost[ni]) {
                    cost[ni] = g;
                    from[ni] = at;
                    frontier.push({g + h(next), id(next)});
                }
            }
    }
    // Every cell reachable from the start has been tried without meeting the goal.
    return std::nullopt;
}
