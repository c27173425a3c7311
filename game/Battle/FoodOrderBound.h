#pragma once
// The level with its board taken away: any animal still on the board or in a portal may be sent
// at any moment. Every sequence of taps the board allows is one of these, fed the same way, so a
// position whose lanes cannot be emptied into its animals this way, with these slots, is lost
// whatever the board does. That proves most losses from the lanes alone, in far fewer positions
// than the board has. Like the solver, one bound answers for every slot count.
#include <cstdint>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include "Battle/PuzzleModel.h"

class FoodOrderBound {
public:
    explicit FoodOrderBound(size_t maxPositions = 400'000) : maxPositions_(maxPositions) {}

    // True only when the position is lost even without its board; false when it may win (or the
    // bound ran out of room to tell).
    bool Lost(const PuzzleModel& m);
    size_t Positions() const { return memo_.size(); }

private:
    struct State {
        std::vector<uint8_t> fronts;
        std::vector<PuzzleModel::Waiter> waiting;
        std::vector<int> left;  // animals of each colour still to send
    };
    struct Known {
        int lostUpTo = 0;
        int wonFrom = std::numeric_limits<int>::max();
    };
    // 1 win, 0 loss, -1 out of room.
    int Search(const State& s);
    std::string Key(const State& s) const;

    std::vector<std::vector<int8_t>> lanes_;
    int slots_ = 0;
    size_t maxPositions_;
    std::unordered_map<std::string, Known> memo_;
};
