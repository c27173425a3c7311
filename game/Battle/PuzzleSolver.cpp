#include "Battle/PuzzleSolver.h"

#include <algorithm>

namespace {

uint64_t Next(uint64_t& s) {  // splitmix64: small, fast and the same everywhere
    uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Below(uint64_t& s, int n) { return static_cast<int>(Next(s) % static_cast<uint64_t>(n)); }

// Items of the colour an animal arriving now would take from the lane fronts (as the game feeds it),
// counting only what the screen shows.
int Feedable(const PuzzleModel& m, int color, int visibleRows) {
    // The depth reached in each lane; on the stack for the lane counts levels have.
    int onStack[16] = {};
    std::vector<int> onHeap;
    int* depth = onStack;
    if (m.Lanes() > 16) {
        onHeap.assign(static_cast<size_t>(m.Lanes()), 0);
        depth = onHeap.data();
    }
    int got = 0;
    for (;;) {
        bool took = false;
        for (int l = 0; l < m.Lanes() && got < PuzzleModel::kFull; ++l) {
            int& d = depth[l];
            if (d < visibleRows && m.LaneItem(l, d) == color) {
                ++d;
                ++got;
                took = true;
            }
        }
        if (!took || got == PuzzleModel::kFull) return got;
    }
}

int VisibleCount(const PuzzleModel& m, int color, int visibleRows) {
    int n = 0;
    for (int l = 0; l < m.Lanes(); ++l) {
        auto lane = m.Lane(l);
        for (size_t i = 0; i < lane.size() && static_cast<int>(i) < visibleRows; ++i) n += lane[i] == color;
    }
    return n;
}

}  // namespace

std::vector<int> PuzzleSolver::OrderedMoves(const PuzzleModel& m) {
    std::vector<int> moves = m.Movable();
    std::vector<std::pair<int, int>> scored;
    scored.reserve(moves.size());
    int feeds[7] = {-1, -1, -1, -1, -1, -1, -1};  // per colour, worked out once
    for (int cell : moves) {
        int& f = feeds[m.ColorAt(cell)];
        if (f < 0) f = Feedable(m, m.ColorAt(cell), 1 << 20);
        scored.emplace_back(-f, cell);
    }
    std::stable_sort(scored.begin(), scored.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < moves.size(); ++i) moves[i] = scored[i].second;
    return moves;
}

int PuzzleSolver::Search(const PuzzleModel& m) {
    if (m.Won()) return 1;
    if (!m.FreeSlot()) return 0;
    const int slots = m.Slots();
    std::string key = m.Key();
    auto it = memo_.find(key);
    if (it != memo_.end()) {
        if (slots >= it->second.wonFrom) return 1;
        if (slots <= it->second.lostUpTo) return 0;
    }
    std::vector<int> moves = OrderedMoves(m);
    if (moves.empty()) return 0;
    // At the limit a position not decided for this count is as good as a new one: the search
    // would only wander through what it cannot add to.
    if (memo_.size() >= maxPositions_) {
        hitLimit_ = true;
        return -1;
    }
    // A search that grows past its first thousands of positions gets room for the largest once.
    if (memo_.size() == 4096) memo_.reserve(std::min(maxPositions_, size_t{1} << 19));
    bool unknown = false;
    // One child, copied over for each tap: its storage is reused.
    PuzzleModel child = m;
    // The lanes are asked before the first tap once the search is large (a proof of a loss, which
    // the bound mostly cuts short); a small one asks only where its first tap did not win, so a
    // quick win (a hint, a line) seldom pays for the bound.
    const size_t askAt = memo_.size() >= 4096 ? 0 : 1;
    for (size_t i = 0; i < moves.size(); ++i) {
        if (i == askAt && bound_.Lost(m)) {
            Known& known = memo_[std::move(key)];
            known.lostUpTo = std::max(known.lostUpTo, slots);
            return 0;
        }
        if (i > 0) child = m;
        child.Tap(moves[i]);
        int r = Search(child);
        if (r == 1) {
            Known& known = memo_[std::move(key)];  // the searches below may have moved the entry
            known.wonFrom = std::min(known.wonFrom, slots);
            return 1;
        }
        if (r < 0) unknown = true;
    }
    if (unknown) return -1;
    Known& known = memo_[std::move(key)];
    known.lostUpTo = std::max(known.lostUpTo, slots);
    return 0;
}

std::optional<bool> PuzzleSolver::Wins(const PuzzleModel& m) {
    int r = Search(m);
    if (r < 0) return std::nullopt;
    return r == 1;
}

std::optional<std::vector<int>> PuzzleSolver::Line(const PuzzleModel& start) {
    auto first = Wins(start);
    if (!first || !*first) return std::nullopt;
    std::vector<int> line;
    PuzzleModel m = start;
    while (!m.Won()) {
        bool stepped = false;
        for (int cell : OrderedMoves(m)) {
            PuzzleModel child = m;
            child.Tap(cell);
            if (Search(child) == 1) {
                line.push_back(cell);
                m = std::move(child);
                stepped = true;
                break;
            }
        }
        if (!stepped) return std::nullopt;  // only when the limit cut a search short
    }
    return line;
}

namespace puzzle {

int GreedyChoice(const PuzzleModel& m, uint64_t* rng) {
    int best = -1, bestFeed = -1, bestSeen = -1, ties = 0;
    for (int cell : m.Movable()) {
        const int color = m.ColorAt(cell);  // an animal that can go shows its colour
        const int feed = Feedable(m, color, kVisibleRows), seen = VisibleCount(m, color, kVisibleRows);
        if (feed > bestFeed || (feed == bestFeed && seen > bestSeen)) {
            best = cell, bestFeed = feed, bestSeen = seen, ties = 1;
        } else if (feed == bestFeed && seen == bestSeen && rng) {
            // Reservoir choice among equals: each has the same chance.
            if (Below(*rng, ++ties) == 0) best = cell;
        }
    }
    return best;
}

bool SimulatedPlay(PuzzleModel m, bool greedy, uint64_t& rng) {
    while (!m.Won()) {
        int cell = -1;
        if (greedy) {
            cell = GreedyChoice(m, &rng);
        } else {
            auto moves = m.Movable();
            if (!moves.empty()) cell = moves[static_cast<size_t>(Below(rng, static_cast<int>(moves.size())))];
        }
        if (cell < 0) return false;
        m.Tap(cell);
    }
    return true;
}

PuzzleReport Measure(const PuzzleModel& start, const PuzzleMeasureOptions& o) {
    PuzzleReport r;
    PuzzleSolver solver(o.maxPositions);
    auto line = solver.Line(start);
    r.winnable = line.has_value();
    if (line) r.line = *line;
    auto known = [&](std::optional<bool> v) {
        if (!v) r.complete = false;
        return v.value_or(false);
    };
    if (!line && solver.HitLimit()) r.complete = false;

    auto first = start.Movable();
    r.movable = static_cast<int>(first.size());
    if (o.quick) first.clear();
    for (int cell : first) {
        PuzzleModel child = start;
        child.Tap(cell);
        r.winningFirstMoves += known(solver.Wins(child)) ? 1 : 0;
    }

    // Along the line: how long the player has only one way on.
    if (r.winnable && !o.quick) {
        PuzzleModel m = start;
        int run = 0;
        for (int cell : r.line) {
            int winning = 0;
            for (int c : m.Movable()) {
                PuzzleModel child = m;
                child.Tap(c);
                winning += known(solver.Wins(child)) ? 1 : 0;
            }
            run = winning == 1 ? run + 1 : 0;
            r.longestForced = std::max(r.longestForced, run);
            m.Tap(cell);
        }
    }

    uint64_t rng = o.seed;
    int randomWins = 0, greedyWins = 0;
    size_t passed = 0, dead = 0;
    for (int t = 0; t < o.tries; ++t) {
        PuzzleModel m = start;
        while (!m.Won()) {
            if (!o.quick) {
                auto wins = solver.Wins(m);
                if (wins) {
                    ++passed;
                    dead += *wins ? 0 : 1;
                } else {
                    r.complete = false;
                }
            }
            auto moves = m.Movable();
            if (moves.empty()) break;
            m.Tap(moves[static_cast<size_t>(Below(rng, static_cast<int>(moves.size())))]);
        }
        randomWins += m.Won() ? 1 : 0;
        greedyWins += SimulatedPlay(start, true, rng) ? 1 : 0;
    }
    if (o.tries > 0) {
        r.randomWinRate = static_cast<double>(randomWins) / o.tries;
        r.greedyWinRate = static_cast<double>(greedyWins) / o.tries;
    }
    r.deadEndShare = passed ? static_cast<double>(dead) / static_cast<double>(passed) : 0.0;

    // Down from the level's own slot count, on the same solver: every position lost with one slot
    // more is lost here too, so the last search, the one that fails, starts from all of them.
    if (o.slotsSweep && r.winnable && !o.quick) {
        r.smallestSlots = start.Slots();
        for (int k = start.Slots() - 1; k >= 1; --k) {
            PuzzleModel fewer = start;
            fewer.SetSlots(k);
            auto wins = solver.Wins(fewer);
            if (!wins) {
                r.complete = false;
                r.smallestSlots.reset();
                break;
            }
            if (!*wins) break;
            r.smallestSlots = k;
        }
    }
    r.positions = solver.Positions() + solver.BoundPositions();
    return r;
}

}  // namespace puzzle
