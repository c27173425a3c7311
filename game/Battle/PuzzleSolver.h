#pragma once
// The exact solver over PuzzleModel: whether a position can still be won without boosters, one
// winning sequence of taps, and the measures a designer reads a level by. Positions are remembered
// by their key, so a position reached by taps in another order is solved once. One solver may be
// asked about the same board with different numbers of open slots: a slot more never takes a tap
// away, so a position won with k slots is won with more and one lost with k is lost with fewer, and
// what was learnt with one count answers for the others. A position that cannot be won even with
// its board taken away (FoodOrderBound) is lost without a look at its taps: that is what proves a
// level lost with a slot fewer than it needs in thousands of positions instead of millions.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Battle/FoodOrderBound.h"
#include "Battle/PuzzleModel.h"

class PuzzleSolver {
public:
    // The solver gives up (answers nothing) once it has remembered this many positions; its
    // lanes-only bound remembers at most as many again (and, full, proves nothing more).
    explicit PuzzleSolver(size_t maxPositions = 4'000'000) : maxPositions_(maxPositions), bound_(maxPositions) {}

    // Whether the position can be won; nothing when the search hit its limit.
    std::optional<bool> Wins(const PuzzleModel& m);
    // The cells to tap, in order, to win from the position; nothing when it cannot be won (or the
    // search hit its limit).
    std::optional<std::vector<int>> Line(const PuzzleModel& m);
    size_t Positions() const { return memo_.size(); }
    // Positions the lanes-only bound remembered while it proved losses.
    size_t BoundPositions() const { return bound_.Positions(); }
    bool HitLimit() const { return hitLimit_; }

    // The taps ordered as the search tries them: the animals the lane fronts feed most first.
    static std::vector<int> OrderedMoves(const PuzzleModel& m);

private:
    // What is known of a position for any number of open slots: lost with this many or fewer, won
    // with this many or more.
    struct Known {
        int lostUpTo = 0;
        int wonFrom = std::numeric_limits<int>::max();
    };
    // 1 win, 0 loss, -1 limit hit.
    int Search(const PuzzleModel& m);
    size_t maxPositions_;
    bool hitLimit_ = false;
    std::unordered_map<std::string, Known> memo_;
    FoodOrderBound bound_;
};

// The measures of one level.
struct PuzzleReport {
    bool winnable = false;
    bool complete = true;               // every search finished within its limit
    std::vector<int> line;              // winning taps (cells), when winnable
    int movable = 0;                    // animals that can go at the start
    int winningFirstMoves = 0;          // of those, the taps after which the level can still be won
    double randomWinRate = 0;           // a player tapping any animal that can go
    double greedyWinRate = 0;           // a player who sees only the screen and feeds what the lanes show
    double deadEndShare = 0;            // of the positions random play passes (and the search decided), those that cannot be won
    std::optional<int> smallestSlots;   // fewest open slots with which the level still wins
    int longestForced = 0;              // longest run of positions on the line with one winning tap
    size_t positions = 0;               // positions the searches remembered, the lanes-only bound's included
};

struct PuzzleMeasureOptions {
    int tries = 200;        // plays of each simulated player
    uint64_t seed = 1;
    size_t maxPositions = 4'000'000;
    bool slotsSweep = true;  // also find the smallest slot count that wins
    // Only what a search for a level needs: the line and the simulated players.
    bool quick = false;
};

namespace puzzle {

// The level measured. Deterministic for a given seed.
PuzzleReport Measure(const PuzzleModel& start, const PuzzleMeasureOptions& options = {});
// One play by the player who taps any animal that can go (greedy = false) or by the one who
// sees only the screen and taps the animal the visible lanes feed most; true when it wins.
bool SimulatedPlay(PuzzleModel m, bool greedy, uint64_t& rng);
// The greedy player's choice in a position: the animal the visible part of the lanes feeds most now,
// then the one whose colour the visible lanes hold most; -1 when nothing can go. Ties go to
// the first in row-major order when rng is null, else at random.
int GreedyChoice(const PuzzleModel& m, uint64_t* rng);
// Rows of the queue the screen shows.
constexpr int kVisibleRows = 5;

}  // namespace puzzle
