/*
 * Searches depth first through the orders in which the remaining animals could be sent,
 * remembering for each position which slot counts win or lose. Lost sets the lanes and slot count
 * before it starts Search, which looks positions up by Key and recurses after each arrival.
 * Running out of room is reported as not lost.
 */
#include "Battle/FoodOrderBound.h"

#include <algorithm>

bool FoodOrderBound::Lost(const PuzzleModel& m) {
    // The memo belongs to one level's lanes: a bound asked about other lanes starts over.
    if (lanes_ != m.AllLanes()) {
        memo_.clear();
        lanes_ = m.AllLanes();
    }
    slots_ = m.Slots();
    State s{m.Fronts(), m.Waiting(), m.AnimalsLeft()};
    return Search(s) == 0;
}

std::string FoodOrderBound::Key(const State& s) const {
    std::string key;
    key.reserve(s.fronts.size() + s.left.size() + 2 * s.waiting.size());
    for (uint8_t f : s.fronts) key.push_back(static_cast<char>(f));
    for (int n : s.left) {
        // One byte for the counts levels have; a larger one escaped with its four bytes.
        if (n < 255) {
            key.push_back(static_cast<char>(n));
            continue;
        }
        // A count of 300 becomes 255, 44, 1, 0, 0.
        key.push_back(static_cast<char>(255));
        for (int b = 0; b < 4; ++b) key.push_back(static_cast<char>((static_cast<uint32_t>(n) >> (8 * b)) & 0xFF));
    }
    // Waiters go last because their number varies; allotted must stay below 4, so colour 2 with 1
    // allotted gives 9.
    for (auto& w : s.waiting) key.push_back(static_cast<char>(w.color * 4 + w.allotted));
    return key;
}

int FoodOrderBound::Search(const State& s) {
    bool anyLeft = false;
    for (int n : s.left) anyLeft = anyLeft || n > 0;
    if (!anyLeft) return s.waiting.empty() ? 1 : 0;
    if (static_cast<int>(s.waiting.size()) >= slots_) return 0;
    const std::string key = Key(s);
    if (auto it = memo_.find(key); it != memo_.end()) {
        // A win with 3 slots also answers for 4, a loss with 3 also for 2.
        if (slots_ >= it->second.wonFrom) return 1;
        if (slots_ <= it->second.lostUpTo) return 0;
    }
    if (memo_.size() >= maxPositions_) return -1;
    bool unknown = false;
    for (size_t c = 0; c < s.left.size(); ++c) {
        if (s.left[c] == 0) continue;
        State child = s;
        --child.left[c];
        PuzzleModel::Arrive(static_cast<int>(c), lanes_, child.fronts, child.waiting);
        const int r = Search(child);
        if (r == 1) {
            Known& k = memo_[key];
            k.wonFrom = std::min(k.wonFrom, slots_);
            return 1;
        }
        if (r < 0) unknown = true;
    }
    // An unsettled child might still win, so no loss is remembered.
    if (unknown) return -1;
    Known& k = memo_[key];
    k.lostUpTo = std::max(k.lostUpTo, slots_);
    return 0;
}
