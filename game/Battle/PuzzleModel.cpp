/*
 * Builds a puzzle position from level data or a board snapshot and plays single taps on it until
 * nothing moves. Tap opens the leaver's cell, OfferAround and Flood hand its way to the neighbours
 * and let a portal refill the cell, then Arrive feeds the new waiter and the queue from the lane
 * fronts. Lanes and portal colours sit in one constant block that copies of a position share, so a
 * move changes just the per-cell arrays, the lane counters and the waiting list. At rest, open_
 * agrees with a kind of Open; the two differ while a tap is being worked out.
 */
#include "Battle/PuzzleModel.h"

#include <algorithm>

namespace {

// Called for codes 5 to 11 alone, giving 0 to 6, so it needs no guard against a negative
// remainder.
int ColorOfBoardCode(int v) { return (v - 5) % 7; }
// Portal colours count from 4, board and food from 5: code 4 is colour 0 here, while the same 4 in
// a lane is colour 6. Adding 7 before the second remainder keeps codes below the base in range: 3
// gives -1, then 6.
int ColorOfTubeCode(int v) { return ((v - 4) % 7 + 7) % 7; }
int ColorOfFoodCode(int v) { return ((v - 5) % 7 + 7) % 7; }

}  // namespace

// Gives all the per-cell arrays one length, since the rest of the class indexes them by the same
// cell number. The lanes, their counters and the waiting list are left to the caller.
void PuzzleModel::Shape(int columns, int rows, int slots) {
    cols_ = columns;
    rows_ = rows;
    slots_ = slots;
    const size_t cells = static_cast<size_t>(columns) * static_cast<size_t>(rows);
    kind_.assign(cells, Cell::Open);
    color_.assign(cells, 0);
    path_.assign(cells, 0);
    open_.assign(cells, 0);
    grey_.assign(cells, 0);
    released_.assign(cells, 0);
    tube_.assign(cells, -1);
}

std::optional<PuzzleModel> PuzzleModel::FromLayout(const o_Levels& layout, int slots, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<PuzzleModel> {
        if (error) *error = why;
        return std::nullopt;
    };
    // Has to come before the next test, which takes a remainder by this number.
    if (layout.bx < 1) return fail("the layout has no columns");
    if (layout.b_t.empty() || layout.b_t.size() % static_cast<size_t>(layout.bx) != 0)
        return fail("the board's cells do not fill whole rows of " + std::to_string(layout.bx));
    if (layout.Lanes() < 1) return fail("the layout has no food lanes");
    if (slots < 1) return fail("no waiting slot is open");
    PuzzleModel m;
    const size_t cells = layout.b_t.size();
    m.Shape(layout.bx, layout.Rows(), slots);
    auto fixed = std::make_shared<Fixed>();
    // Portals are matched to tubes by order: the nth portal cell met takes the nth entry. A portal
    // past the last entry gets an empty tube and counts as finished.
    size_t tube = 0;
    for (size_t i = 0; i < cells; ++i) {
        const int v = layout.b_t[i];
        // The last row is the front, and its animals alone start with a way out. With 4 columns
        // and 3 rows these are cells 8 to 11, as 8 / 4 = 2 = 3 - 1.
        const bool front = static_cast<int>(i) / m.cols_ == m.rows_ - 1;
        if (v == 0) {
            m.open_[i] = 1;
        } else if (v == 3) {
            m.kind_[i] = Cell::Obstacle;
        } else if (v == 4) {
            m.kind_[i] = Cell::Portal;
            std::vector<int8_t> colours;
            if (tube < layout.o_tubes.size())
                for (int c : layout.o_tubes[tube].tube_colors) colours.push_back(static_cast<int8_t>(ColorOfTubeCode(c)));
            // Released animals are counted in a uint8_t per cell, so the tube's size must stay
            // below 256.
            if (colours.size() > 250) return fail("a portal holds more than 250 animals");
            m.tube_[i] = static_cast<int16_t>(fixed->tubes.size());
            fixed->tubes.push_back(std::move(colours));
            ++tube;
        } else if (v >= 5 && v <= 11) {
            m.kind_[i] = Cell::Animal;
            m.color_[i] = static_cast<int8_t>(ColorOfBoardCode(v));
            m.path_[i] = front ? 1 : 0;
            // A grey list shorter than the board leaves the remaining animals uncovered.
            m.grey_[i] = i < layout.b_o.size() && layout.b_o[i] == 1 ? 1 : 0;
        } else {
            return fail("cell " + std::to_string(i) + " has the code " + std::to_string(v));
        }
    }
    const size_t lanes = static_cast<size_t>(layout.Lanes());
    fixed->lanes.resize(lanes);
    // Food is dealt across the lanes in turn: with 3 lanes, items 0, 3 and 6 form lane 0, with
    // item 0 at its front.
    for (size_t i = 0; i < layout.t_t.size(); ++i)
        fixed->lanes[i % lanes].push_back(static_cast<int8_t>(ColorOfFoodCode(layout.t_t[i])));
    // The lane counters in fronts_ are uint8_t too, and they run up to the lane's size.
    for (auto& lane : fixed->lanes)
        if (lane.size() > 250) return fail("a lane holds more than 250 items");
    m.fronts_.assign(lanes, 0);
    // From here the block is const and shared by copies of the model, which keeps copying a
    // position for a trial tap cheap.
    m.fixed_ = std::move(fixed);
    return m;
}

std::optional<PuzzleModel> PuzzleModel::FromBoard(const Board& b, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<PuzzleModel> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (b.columns < 1 || b.rows < 1 || b.cells.size() != static_cast<size_t>(b.columns * b.rows))
        return fail("the board's cells do not fill its rows");
    if (b.lanes.empty()) return fail("the board has no food lanes");
    PuzzleModel m;
    const size_t cells = b.cells.size();
    m.Shape(b.columns, b.rows, b.slots);
    auto fixed = std::make_shared<Fixed>();
    for (size_t i = 0; i < cells; ++i) {
        const auto& sq = b.cells[i];
        m.kind_[i] = sq.kind;
        if (sq.kind == Cell::Open) m.open_[i] = 1;
        if (sq.kind == Cell::Animal) {
            m.color_[i] = static_cast<int8_t>(((sq.color % 7) + 7) % 7);
            m.path_[i] = sq.path ? 1 : 0;
            m.grey_[i] = sq.grey ? 1 : 0;
        }
        if (sq.kind == Cell::Portal) {
            // The bounds on released keep PortalLeft from going negative and keep the next
            // colour's index inside the tube.
            if (sq.tube.size() > 250 || sq.released < 0 || sq.released > static_cast<int>(sq.tube.size()))
                return fail("a portal's count does not fit its colours");
            std::vector<int8_t> colours;
            for (int c : sq.tube) colours.push_back(static_cast<int8_t>(((c % 7) + 7) % 7));
            m.tube_[i] = static_cast<int16_t>(fixed->tubes.size());
            m.released_[i] = static_cast<uint8_t>(sq.released);
            fixed->tubes.push_back(std::move(colours));
        }
    }
    for (auto& lane : b.lanes) {
        if (lane.size() > 250) return fail("a lane holds more than 250 items");
        std::vector<int8_t> items;
        for (int c : lane) items.push_back(static_cast<int8_t>(((c % 7) + 7) % 7));
        fixed->lanes.push_back(std::move(items));
    }
    // The board's lanes hold just the food still queued, so the counters restart at 0. A position
    // rebuilt this way can therefore have another Key than the one it came from, though it plays
    // the same.
    m.fronts_.assign(b.lanes.size(), 0);
    m.waiting_ = b.waiting;
    m.fixed_ = std::move(fixed);
    return m;
}

// Lanes are written from their current front, but tubes are written whole with their released
// count, which is the form FromBoard reads back.
PuzzleModel::Board PuzzleModel::ToBoard() const {
    Board b;
    b.columns = cols_;
    b.rows = rows_;
    b.slots = slots_;
    b.cells.resize(kind_.size());
    for (size_t i = 0; i < kind_.size(); ++i) {
        auto& sq = b.cells[i];
        sq.kind = kind_[i];
        if (sq.kind == Cell::Animal) {
            sq.color = color_[i];
            sq.path = path_[i] != 0;
            sq.grey = grey_[i] != 0;
        }
        if (sq.kind == Cell::Portal && tube_[i] >= 0) {
            for (int8_t c : fixed_->tubes[static_cast<size_t>(tube_[i])]) sq.tube.push_back(c);
            sq.released = released_[i];
        }
    }
    for (int l = 0; l < Lanes(); ++l) b.lanes.push_back(Lane(l));
    b.waiting = waiting_;
    return b;
}

bool PuzzleModel::ColorShows(int cell) const {
    return kind_[static_cast<size_t>(cell)] == Cell::Animal && (!grey_[static_cast<size_t>(cell)] || HasPath(cell));
}

// A cell without a tube yields 0, so this can be asked of a cell of any kind.
int PuzzleModel::PortalLeft(int cell) const {
    const int t = tube_[static_cast<size_t>(cell)];
    if (t < 0) return 0;
    return static_cast<int>(fixed_->tubes[static_cast<size_t>(t)].size()) - released_[static_cast<size_t>(cell)];
}

std::vector<int> PuzzleModel::Lane(int lane) const {
    const auto& items = fixed_->lanes[static_cast<size_t>(lane)];
    return {items.begin() + fronts_[static_cast<size_t>(lane)], items.end()};
}

// The depth counts from the current front: with 2 items gone, depth 1 reads item 3. A negative
// depth wraps in the unsigned sum, but the sign test comes before the read.
int PuzzleModel::LaneItem(int lane, int depth) const {
    const auto& items = fixed_->lanes[static_cast<size_t>(lane)];
    const size_t at = static_cast<size_t>(fronts_[static_cast<size_t>(lane)]) + static_cast<size_t>(depth);
    return depth >= 0 && at < items.size() ? items[at] : -1;
}

std::vector<int> PuzzleModel::Movable() const {
    std::vector<int> out;
    if (!FreeSlot()) return out;
    for (int i = 0; i < static_cast<int>(kind_.size()); ++i)
        if (kind_[static_cast<size_t>(i)] == Cell::Animal && path_[static_cast<size_t>(i)]) out.push_back(i);
    return out;
}

// Leftover food and obstacles do not matter. A portal that still holds animals does, even when no
// animal stands on the board.
bool PuzzleModel::Won() const {
    if (!waiting_.empty()) return false;
    for (int i = 0; i < static_cast<int>(kind_.size()); ++i)
        if (kind_[static_cast<size_t>(i)] == Cell::Animal || UnfinishedPortal(i)) return false;
    return true;
}

// Offers also reach open cells that a flood has already visited, and this turns them down. It
// refuses the leaver as well, whose kind still says Animal while its cell is open, so it cannot
// get its way back.
bool PuzzleModel::Offerable(int cell) const { return !Open(cell) && kind_[static_cast<size_t>(cell)] != Cell::Open; }

void PuzzleModel::Offer(int cell) {
    // Obstacles and portals take offers too, but nothing taps them; an animal with a way can go.
    if (Offerable(cell) && kind_[static_cast<size_t>(cell)] == Cell::Animal) path_[static_cast<size_t>(cell)] = 1;
}

// Walks open cells depth first, giving a way to the animals that border them. skip is the cell the
// walk came from. Callers enter only open, unvisited cells and each is marked at once, so a cell
// is flooded at most once per tap and loops of open ground end.
void PuzzleModel::Flood(int skip, int cell, std::vector<uint8_t>& visited) {
    if (!Open(cell)) return;
    visited[static_cast<size_t>(cell)] = 1;
    const int col = cell % cols_, row = cell / cols_;
    auto openUnvisited = [&](int n) { return Open(n) && !visited[static_cast<size_t>(n)]; };
    for (int dc : {1, -1}) {
        if (!Inside(col + dc, row)) continue;
        const int n = At(col + dc, row);
        if (n == skip) continue;
        if (openUnvisited(n))
            Flood(cell, n, visited);
        else if (!UnfinishedPortal(n))
            Offer(n);
    }
    if (Inside(col, row - 1)) {
        const int n = At(col, row - 1);
        if (n != skip) {
            if (!openUnvisited(n))
                Offer(n);
            else
                Flood(cell, n, visited);
        }
    }
    if (Inside(col, row + 1)) {
        const int n = At(col, row + 1);
        if (n != skip) {
            if (openUnvisited(n))
                Flood(cell, n, visited);
            else if (kind_[static_cast<size_t>(n)] != Cell::Portal)
                Offer(n);
        }
    }
}

void PuzzleModel::OfferAround(int cell) {
    // The leaver still stands in its cell for the offers, its cell already open behind it.
    std::vector<uint8_t> visited(kind_.size(), 0);
    const int col = cell % cols_, row = cell / cols_;
    auto openUnvisited = [&](int n) { return Open(n) && !visited[static_cast<size_t>(n)]; };
    const bool behindInside = Inside(col, row - 1);
    const int behind = behindInside ? At(col, row - 1) : -1;
    // While the portal behind still holds animals, the leaver's side neighbours get no offer from
    // this cell, because it is about to be filled again. Open ground at the sides is flooded
    // either way.
    const bool sideClear = !behindInside || !UnfinishedPortal(behind);
    for (int dc : {-1, 1}) {
        if (!Inside(col + dc, row)) continue;
        const int n = At(col + dc, row);
        if (openUnvisited(n))
            Flood(cell, n, visited);
        else if (sideClear)
            Offer(n);
    }
    bool refilled = false;
    if (behindInside) {
        if (!openUnvisited(behind)) {
            Offer(behind);
            if (UnfinishedPortal(behind)) {
                // The portal's next animal takes the cell at once, holding the leaver's way.
                const auto& colours = fixed_->tubes[static_cast<size_t>(tube_[static_cast<size_t>(behind)])];
                const size_t c = static_cast<size_t>(cell);
                kind_[c] = Cell::Animal;
                // The count of released animals is also the index of the next one, so the colour
                // is read before the count goes up.
                color_[c] = colours[released_[static_cast<size_t>(behind)]];
                ++released_[static_cast<size_t>(behind)];
                // Closing the cell stops the flood below from passing through it, and tells Tap
                // that the cell is taken again.
                open_[c] = 0;
                grey_[c] = 0;
                path_[c] = 1;
                refilled = true;
            }
        } else {
            Flood(cell, behind, visited);
        }
    }
    if (Inside(col, row + 1)) {
        const int n = At(col, row + 1);
        // Cells count from 0, so a skip of -1 bars no neighbour: after a refill the cell holds a
        // new animal and is treated like any other.
        if (openUnvisited(n))
            Flood(refilled ? -1 : cell, n, visited);
        else if (kind_[static_cast<size_t>(n)] != Cell::Portal)
            Offer(n);
    }
}

namespace {

// One feeding pass of the game for a waiting animal: the lane fronts of its colour, one per lane,
// again while it took any and is not full.
bool Feed(PuzzleModel::Waiter& w, const std::vector<std::vector<int8_t>>& lanes, std::vector<uint8_t>& fronts) {
    // Each pass takes at most one item per lane, so lanes share the meal. For colour A with lanes
    // A A and A B, the first pass takes one from each and the second takes lane 0's next, which
    // makes 3. The result tells Arrive whether any front moved.
    bool any = false;
    for (;;) {
        bool took = false;
        for (size_t lane = 0; lane < lanes.size(); ++lane) {
            if (w.allotted == PuzzleModel::kFull) break;
            if (fronts[lane] < lanes[lane].size() && lanes[lane][fronts[lane]] == w.color) {
                ++fronts[lane];
                ++w.allotted;
                took = true;
            }
        }
        if (!took) break;
        any = true;
        if (w.allotted == PuzzleModel::kFull) break;
    }
    return any;
}

}  // namespace

// Works on the caller's counters and list, so feeding can be tried without a board. The newcomer
// eats before it joins the list, and one that fills up at once is never added.
void PuzzleModel::Arrive(int color, const std::vector<std::vector<int8_t>>& lanes, std::vector<uint8_t>& fronts,
                         std::vector<Waiter>& waiting) {
    Waiter w;
    w.color = static_cast<int8_t>(color);
    Feed(w, lanes, fronts);
    if (w.allotted < kFull) waiting.push_back(w);
    // The game serves the waiting animals in the order they came each time the queue settles.
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t i = 0; i < waiting.size();) {
            if (Feed(waiting[i], lanes, fronts)) changed = true;
            // Erasing moves the next waiter into place i, so i advances only when nobody left.
            if (waiting[i].allotted == kFull)
                waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(i));
            else
                ++i;
        }
    }
}

bool PuzzleModel::Tap(int cell) {
    if (cell < 0 || cell >= static_cast<int>(kind_.size())) return false;
    const size_t c = static_cast<size_t>(cell);
    if (kind_[c] != Cell::Animal || !path_[c] || !FreeSlot()) return false;
    // Kept now because a portal refill overwrites the cell's colour before the leaver is fed.
    const int color = color_[c];
    // Must be set before the offers, since they treat the leaver's cell as open ground.
    open_[c] = 1;
    path_[c] = 0;
    OfferAround(cell);
    // Still open means no portal refilled it. The colour is cleared because Key packs it, and a
    // leftover would make equal positions look different.
    if (open_[c]) {
        kind_[c] = Cell::Open;
        color_[c] = 0;
        grey_[c] = 0;
    }
    Arrive(color, fixed_->lanes, fronts_, waiting_);
    return true;
}

// Animals already waiting in slots are not counted. The 7 entries rely on both readers reducing
// colours to 0 to 6.
std::vector<int> PuzzleModel::AnimalsLeft() const {
    std::vector<int> left(7, 0);
    for (size_t i = 0; i < kind_.size(); ++i) {
        if (kind_[i] == Cell::Animal) ++left[static_cast<size_t>(color_[i])];
        if (tube_[i] >= 0) {
            const auto& colours = fixed_->tubes[static_cast<size_t>(tube_[i])];
            for (size_t k = released_[i]; k < colours.size(); ++k) ++left[static_cast<size_t>(colours[k])];
        }
    }
    return left;
}

// Keys compare only positions played from one start, as lane items and tube colours are left out
// and just their counters go in. The slot count is missing too, so a caller that varies it must
// track it separately. Grey is omitted because it changes neither what can be tapped nor how it is
// fed.
std::string PuzzleModel::Key() const {
    std::string key;
    key.reserve(kind_.size() + fronts_.size() + 2 * waiting_.size() + 8);
    for (size_t i = 0; i < kind_.size(); ++i) {
        // Kind takes bits 0 and 1, the way bit 2, and the colour the bits from 3 up: an animal (1)
        // with a way (4) and colour 3 (24) gives 29.
        key.push_back(static_cast<char>(static_cast<int>(kind_[i]) | (path_[i] << 2) | (color_[i] << 3)));
        if (tube_[i] >= 0) key.push_back(static_cast<char>(released_[i]));
    }
    for (uint8_t f : fronts_) key.push_back(static_cast<char>(f));
    for (auto& x : waiting_) {
        key.push_back(static_cast<char>(x.color));
        key.push_back(static_cast<char>(x.allotted));
    }
    return key;
}
