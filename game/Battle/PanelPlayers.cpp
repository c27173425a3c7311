#include "Battle/PanelPlayers.h"

#include <algorithm>

#include "Battle/PuzzleSolver.h"

namespace panel {
namespace {

uint64_t Next(uint64_t& s) {  // splitmix64, as the solver's players use
    uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Below(uint64_t& s, int n) { return static_cast<int>(Next(s) % static_cast<uint64_t>(n)); }

double Unit(uint64_t& s) { return static_cast<double>(Next(s) >> 11) * (1.0 / 9007199254740992.0); }

template <typename T>
void Shuffle(std::vector<T>& v, uint64_t& rng) {
    for (size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[static_cast<size_t>(Below(rng, static_cast<int>(i)))]);
}

// Items of the colour an animal arriving now would take, counting only the rows the screen shows.
int VisibleFeed(const PuzzleModel& m, int color) {
    std::vector<int> depth(static_cast<size_t>(m.Lanes()), 0);
    int got = 0;
    for (bool took = true; took && got < PuzzleModel::kFull;) {
        took = false;
        for (int l = 0; l < m.Lanes() && got < PuzzleModel::kFull; ++l) {
            int& d = depth[static_cast<size_t>(l)];
            if (d < puzzle::kVisibleRows && m.LaneItem(l, d) == color) ++d, ++got, took = true;
        }
    }
    return got;
}

int VisibleCount(const PuzzleModel& m, int color) {
    int n = 0;
    for (int l = 0; l < m.Lanes(); ++l)
        for (int d = 0; d < puzzle::kVisibleRows; ++d) n += m.LaneItem(l, d) == color;
    return n;
}

int FrontCount(const PuzzleModel& m, int color) {
    int n = 0;
    for (int l = 0; l < m.Lanes(); ++l) n += m.LaneItem(l, 0) == color;
    return n;
}

int WaitingOf(const PuzzleModel& m, int color) {
    int n = 0;
    for (auto& w : m.Waiting()) n += w.color == color;
    return n;
}

// The move with the highest score, one of the equals at random.
template <typename Score>
int Best(const PuzzleModel& m, uint64_t& rng, Score score) {
    int best = -1, ties = 0;
    long long bestScore = 0;
    for (int cell : m.Movable()) {
        const long long s = score(cell);
        if (best < 0 || s > bestScore) {
            best = cell, bestScore = s, ties = 1;
        } else if (s == bestScore && Below(rng, ++ties) == 0) {
            best = cell;
        }
    }
    return best;
}

// What a position after a tap looks like to a player planning ahead on what the screen shows: a
// win above all; then slots left open, since full slots of hungry animals are how a level is lost;
// then the fewest animals waiting, the fed ones counting less.
long long Outlook(const PuzzleModel& m) {
    if (m.Won()) return 1000;
    long long s = m.FreeSlot() ? 0 : -50;
    for (auto& w : m.Waiting()) s -= PuzzleModel::kFull - w.allotted;
    return s;
}

// The position with every lane cut to the rows the screen shows.
PuzzleModel ScreenOnly(const PuzzleModel& m) {
    PuzzleModel::Board b = m.ToBoard();
    for (auto& lane : b.lanes)
        if (lane.size() > static_cast<size_t>(puzzle::kVisibleRows)) lane.resize(puzzle::kVisibleRows);
    auto seen = PuzzleModel::FromBoard(b);
    return seen ? *seen : m;
}

}  // namespace

const char* Name(Style s) {
    switch (s) {
        case Style::Fronts: return "fronts";
        case Style::FeedsMost: return "feeds_most";
        case Style::LookAhead: return "look_ahead";
        case Style::Cautious: return "cautious";
    }
    return "?";
}

int Choice(const PuzzleModel& m, Style style, uint64_t& rng) {
    switch (style) {
        case Style::Fronts:
            return Best(m, rng, [&](int cell) {
                const int c = m.ColorAt(cell);
                return FrontCount(m, c) * 100LL + VisibleCount(m, c);
            });
        case Style::FeedsMost:
            return puzzle::GreedyChoice(m, &rng);
        case Style::LookAhead: {
            // The plan is made on the board as the screen shows it: the lanes cut to their visible
            // rows, and a second tap only on an animal whose colour showed before the first.
            const PuzzleModel seen = ScreenOnly(m);
            return Best(m, rng, [&](int cell) {
                PuzzleModel next = seen;
                next.Tap(cell);
                long long bestSecond = Outlook(next);  // when no second tap can follow, the first stands
                for (int second : next.Movable()) {
                    if (second == cell || !m.ColorShows(second)) continue;  // a portal refills the cell left
                    PuzzleModel two = next;
                    two.Tap(second);
                    bestSecond = std::max(bestSecond, Outlook(two));
                }
                const long long after = Outlook(next) + bestSecond;
                return after * 10 + VisibleFeed(m, m.ColorAt(cell));
            });
        }
        case Style::Cautious: {
            const int free = m.Slots() - static_cast<int>(m.Waiting().size());
            return Best(m, rng, [&](int cell) {
                const int c = m.ColorAt(cell), feed = VisibleFeed(m, c);
                const bool leavesAtOnce = feed == PuzzleModel::kFull;
                // The last slot goes only to an animal that leaves at once; a colour already
                // waiting competes for the same food, so it comes after a new one.
                long long s = (free == 1 && leavesAtOnce ? 1000 : 0) + feed * 10LL;
                if (WaitingOf(m, c) > 0 && !leavesAtOnce) s -= 15;
                return s * 100 + VisibleCount(m, c);
            });
        }
    }
    return -1;
}

bool Play(PuzzleModel m, Style style, uint64_t& rng, std::vector<int>* taps) {
    while (!m.Won()) {
        int cell = -1;
        if (Unit(rng) < kSlip) {
            auto moves = m.Movable();
            if (!moves.empty()) cell = moves[static_cast<size_t>(Below(rng, static_cast<int>(moves.size())))];
        } else {
            cell = Choice(m, style, rng);
        }
        if (cell < 0) return false;
        m.Tap(cell);
        if (taps) taps->push_back(cell);
    }
    return true;
}

PuzzleModel Redeal(const PuzzleModel& m, uint64_t& rng) {
    PuzzleModel::Board b = m.ToBoard();
    std::vector<int> food, grey, tubes;
    for (auto& lane : b.lanes)
        for (size_t i = puzzle::kVisibleRows; i < lane.size(); ++i) food.push_back(lane[i]);
    for (auto& sq : b.cells) {
        if (sq.kind == PuzzleModel::Cell::Animal && sq.grey && !sq.path) grey.push_back(sq.color);
        if (sq.kind == PuzzleModel::Cell::Portal)
            for (size_t i = static_cast<size_t>(sq.released); i < sq.tube.size(); ++i) tubes.push_back(sq.tube[i]);
    }
    Shuffle(food, rng);
    Shuffle(grey, rng);
    Shuffle(tubes, rng);
    size_t f = 0, g = 0, t = 0;
    for (auto& lane : b.lanes)
        for (size_t i = puzzle::kVisibleRows; i < lane.size(); ++i) lane[i] = food[f++];
    for (auto& sq : b.cells) {
        if (sq.kind == PuzzleModel::Cell::Animal && sq.grey && !sq.path) sq.color = grey[g++];
        if (sq.kind == PuzzleModel::Cell::Portal)
            for (size_t i = static_cast<size_t>(sq.released); i < sq.tube.size(); ++i) sq.tube[i] = tubes[t++];
    }
    auto dealt = PuzzleModel::FromBoard(b);
    return dealt ? *dealt : m;  // a board read back from a position always reads
}

Verdict JudgeLoss(const PuzzleModel& start, const std::vector<int>& taps, const Options& o, uint64_t& rng) {
    std::vector<PuzzleModel> line{start};
    for (int cell : taps) {
        line.push_back(line.back());
        line.back().Tap(cell);
    }
    int fatal = -1;
    for (int k = static_cast<int>(taps.size()) - 1; k >= 0; --k) {
        PuzzleSolver solver(o.maxPositions);
        auto wins = solver.Wins(line[static_cast<size_t>(k)]);
        if (!wins) return Verdict::Undecided;
        if (*wins) {
            fatal = k;
            break;
        }
    }
    if (fatal < 0) return Verdict::Undecided;  // lost from the start: no tap's fault
    const PuzzleModel& at = line[static_cast<size_t>(fatal)];
    const int played = taps[static_cast<size_t>(fatal)];
    const std::vector<int> moves = at.Movable();
    std::vector<int> wins(moves.size(), 0);
    for (int d = 0; d < o.deals; ++d) {
        PuzzleModel dealt = Redeal(at, rng);
        PuzzleSolver solver(o.maxPositions);
        for (size_t i = 0; i < moves.size(); ++i) {
            PuzzleModel child = dealt;
            child.Tap(moves[i]);
            auto w = solver.Wins(child);
            if (!w) return Verdict::Undecided;
            wins[i] += *w ? 1 : 0;
        }
    }
    const int best = *std::max_element(wins.begin(), wins.end());
    const auto it = std::find(moves.begin(), moves.end(), played);
    const int playedWins = it == moves.end() ? 0 : wins[static_cast<size_t>(it - moves.begin())];
    return playedWins >= best ? Verdict::Blind : Verdict::Avoidable;
}

Report Measure(const PuzzleModel& start, const Options& o) {
    Report r;
    std::vector<double> rates;
    double blindSum = 0;
    for (size_t s = 0; s < kStyles.size(); ++s) {
        uint64_t rng = o.seed * 0x100000001B3ull + s;
        StyleResult& res = r.styles[s];
        int wins = 0;
        std::vector<std::vector<int>> lost;
        for (int g = 0; g < o.games; ++g) {
            std::vector<int> taps;
            if (Play(start, kStyles[s], rng, &taps))
                ++wins;
            else if (static_cast<int>(lost.size()) < o.lossesAnalysed)
                lost.push_back(std::move(taps));
        }
        res.winRate = o.games > 0 ? static_cast<double>(wins) / o.games : 0;
        for (auto& taps : lost) {
            switch (JudgeLoss(start, taps, o, rng)) {
                case Verdict::Blind: ++res.blind, ++res.analysed; break;
                case Verdict::Avoidable: ++res.analysed; break;
                case Verdict::Undecided: ++res.undecided; break;
            }
        }
        if (res.analysed > 0) blindSum += (1.0 - res.winRate) * res.blind / res.analysed;
        rates.push_back(res.winRate);
    }
    std::sort(rates.begin(), rates.end());
    r.min = rates.front();
    r.max = rates.back();
    const size_t n = rates.size();
    r.median = n % 2 ? rates[n / 2] : (rates[n / 2 - 1] + rates[n / 2]) / 2;
    r.blindLossShare = blindSum / static_cast<double>(kStyles.size());
    return r;
}

}  // namespace panel
