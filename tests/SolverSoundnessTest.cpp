// The solver's shortcuts against a search that takes none: on small boards every position is tried
// tap by tap, nothing remembered and nothing pruned, and the solver, its full report and the
// lanes-only bound must agree with it for every slot count.
#include <gtest/gtest.h>

#include "Battle/FoodOrderBound.h"
#include "Battle/PuzzleModel.h"
#include "Battle/PuzzleSolver.h"

namespace {

o_Levels Layout(int columns, std::vector<int32_t> cells, int lanes, std::vector<int32_t> food,
                std::vector<std::vector<int32_t>> tubes = {}) {
    o_Levels l;
    l.s_level_id = "test";
    l.bx = columns;
    l.b_t = std::move(cells);
    l.t_t = std::move(food);
    l.t_c.assign(static_cast<size_t>(lanes), 0);
    for (auto& t : tubes) {
        Tube tube;
        tube.tube_colors = t;
        l.o_tubes.push_back(tube);
    }
    return l;
}

// Every order of taps, to the end.
bool WinsByEveryOrder(const PuzzleModel& m) {
    if (m.Won()) return true;
    for (int cell : m.Movable()) {
        PuzzleModel child = m;
        child.Tap(cell);
        if (WinsByEveryOrder(child)) return true;
    }
    return false;
}

std::optional<int> FewestSlotsByEveryOrder(PuzzleModel m, int most) {
    for (int k = 1; k <= most; ++k) {
        m.SetSlots(k);
        if (WinsByEveryOrder(m)) return k;
    }
    return std::nullopt;
}

uint64_t Next(uint64_t& s) {
    s = s * 6364136223846793005ull + 1442695040888963407ull;
    return s >> 33;
}

// A small board: up to eight animals of up to three colours, now and then an obstacle, an open cell
// or a portal, and the lanes holding the animals' food shuffled, sometimes an item short or over.
o_Levels RandomLayout(uint64_t seed) {
    uint64_t s = seed * 7919 + 17;
    const int columns = 2 + static_cast<int>(Next(s) % 2), rows = 1 + static_cast<int>(Next(s) % 3);
    const int colours = 2 + static_cast<int>(Next(s) % 2), lanes = 1 + static_cast<int>(Next(s) % 3);
    std::vector<int32_t> cells;
    std::vector<std::vector<int32_t>> tubes;
    std::vector<int> animals(3, 0);
    for (int i = 0; i < columns * rows; ++i) {
        const uint64_t roll = Next(s) % 12;
        const int front = i / columns == rows - 1;
        if (roll == 0) {
            cells.push_back(3);
        } else if (roll == 1 && !front) {
            cells.push_back(0);
        } else if (roll == 2 && !front) {
            cells.push_back(4);
            std::vector<int32_t> tube;
            for (int k = 1 + static_cast<int>(Next(s) % 2); k > 0; --k) {
                const int c = static_cast<int>(Next(s) % static_cast<uint64_t>(colours));
                tube.push_back(c + 4);
                ++animals[static_cast<size_t>(c)];
            }
            tubes.push_back(tube);
        } else {
            const int c = static_cast<int>(Next(s) % static_cast<uint64_t>(colours));
            cells.push_back(c + 5);
            ++animals[static_cast<size_t>(c)];
        }
    }
    std::vector<int32_t> food;
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 3 * animals[static_cast<size_t>(c)]; ++k) food.push_back(c + 5);
    if (!food.empty() && Next(s) % 5 == 0) food.pop_back();
    if (Next(s) % 5 == 0) food.push_back(static_cast<int32_t>(Next(s) % static_cast<uint64_t>(colours)) + 5);
    for (size_t i = food.size(); i > 1; --i) std::swap(food[i - 1], food[Next(s) % i]);
    if (food.empty()) food.push_back(5);
    return Layout(columns, cells, lanes, food, tubes);
}

}  // namespace

TEST(SolverSoundness, TheOrderWaitingAnimalsOfTwoColoursCameInIsRemembered) {
    // One rabbit to tap; a cat and a dog wait with two items each. Lanes: fish bone cat-food fish /
    // fish cat-food. The rabbit eats both fish; then whoever came first is served first: the cat
    // first takes the second lane's food and the dog's bone uncovers cat food nobody eats, so the
    // rabbit starves; the dog first uncovers it for the cat, and the rabbit gets its last fish.
    auto board = [](std::vector<PuzzleModel::Waiter> waiting) {
        PuzzleModel::Board b;
        b.columns = 1, b.rows = 1, b.slots = 3;
        b.cells.resize(1);
        b.cells[0].kind = PuzzleModel::Cell::Animal;
        b.cells[0].color = 0;
        b.cells[0].path = true;
        b.lanes = {{0, 2, 1, 0}, {0, 1}};
        b.waiting = std::move(waiting);
        return *PuzzleModel::FromBoard(b);
    };
    const PuzzleModel catFirst = board({{1, 2}, {2, 2}}), dogFirst = board({{2, 2}, {1, 2}});
    EXPECT_FALSE(WinsByEveryOrder(catFirst));
    EXPECT_TRUE(WinsByEveryOrder(dogFirst));
    EXPECT_NE(catFirst.Key(), dogFirst.Key());
    for (bool catAskedFirst : {true, false}) {
        PuzzleSolver solver;
        FoodOrderBound bound;  // only the rabbit is left to send: the lanes alone decide
        EXPECT_EQ(bound.Lost(catAskedFirst ? catFirst : dogFirst), catAskedFirst);
        EXPECT_EQ(bound.Lost(catAskedFirst ? dogFirst : catFirst), !catAskedFirst);
        const auto& first = catAskedFirst ? catFirst : dogFirst;
        const auto& second = catAskedFirst ? dogFirst : catFirst;
        EXPECT_EQ(solver.Wins(first), WinsByEveryOrder(first)) << catAskedFirst;
        EXPECT_EQ(solver.Wins(second), WinsByEveryOrder(second)) << catAskedFirst;
    }
}

TEST(SolverSoundness, TheLanesOnlyBoundProvesLossesOfTheFoodOrderAndNoneOfTheBoard) {
    struct Case {
        const char* name;
        o_Levels layout;
        int slots;
        bool lostByLanes;  // the bound sees it
        bool wins;
    };
    const std::vector<Case> cases = {
        // Front row: cat dog; two bones, three fish, a bone: whoever goes first waits for the other.
        {"one slot for two who wait on each other", Layout(2, {5, 6}, 1, {6, 6, 5, 5, 5, 6}), 1, true, false},
        {"two slots for them", Layout(2, {5, 6}, 1, {6, 6, 5, 5, 5, 6}), 2, false, true},
        // The dog is walled in by obstacles: the lanes would feed everyone, the board forbids it.
        {"a walled dog", Layout(3, {3, 6, 3, 5, 3, 5}, 1, {5, 5, 5, 5, 5, 5, 6, 6, 6}), 4, false, false},
        // Two cats and one dog; the dog's bones lie under the second cat's fish.
        {"food under food", Layout(3, {5, 5, 6}, 1, {5, 5, 5, 5, 6, 6, 6, 5, 5}), 1, true, false},
        {"food under food, two slots", Layout(3, {5, 5, 6}, 1, {5, 5, 5, 5, 6, 6, 6, 5, 5}), 2, false, true},
        // A bone short: the dog can never leave.
        {"an item short", Layout(2, {5, 6}, 1, {5, 5, 5, 6, 6}), 3, true, false},
    };
    for (const auto& c : cases) {
        auto m = PuzzleModel::FromLayout(c.layout, c.slots);
        ASSERT_TRUE(m) << c.name;
        FoodOrderBound bound;
        EXPECT_EQ(bound.Lost(*m), c.lostByLanes) << c.name;
        EXPECT_EQ(WinsByEveryOrder(*m), c.wins) << c.name;
        EXPECT_EQ(PuzzleSolver().Wins(*m), c.wins) << c.name;
    }
}

TEST(SolverSoundness, TheBoundTellsApartCountsOfAnimalsThatDifferBy256) {
    // One row of cats and a dog; four lanes of fish with the dog's bones under them. 300 cats eat
    // every fish and the dog gets its bones; 44 leave the bones buried.
    auto row = [](int cats) {
        std::vector<int32_t> cells(static_cast<size_t>(cats), 5);
        cells.push_back(6);
        std::vector<int32_t> food(900, 5);
        food.insert(food.end(), {6, 6, 6});
        return *PuzzleModel::FromLayout(Layout(cats + 1, cells, 4, food), 1);
    };
    FoodOrderBound bound;
    EXPECT_TRUE(bound.Lost(row(44)));
    EXPECT_FALSE(bound.Lost(row(300)));
}

// Two hundred small boards, each asked with one to four slots.
class SmallBoard : public ::testing::TestWithParam<uint64_t> {};

TEST_P(SmallBoard, TheSolverAndItsReportAgreeWithEveryOrderOfTaps) {
    const o_Levels layout = RandomLayout(GetParam());
    PuzzleSolver shared;  // asked about every slot count in turn, as the report's sweep does
    FoodOrderBound bound;
    for (int k = 4; k >= 1; --k) {
        auto m = PuzzleModel::FromLayout(layout, k);
        ASSERT_TRUE(m);
        const bool wins = WinsByEveryOrder(*m);
        EXPECT_EQ(PuzzleSolver().Wins(*m), wins) << k << " slots, fresh";
        EXPECT_EQ(shared.Wins(*m), wins) << k << " slots, shared";
        if (wins) {
            EXPECT_FALSE(bound.Lost(*m)) << k << " slots: the bound called a won position lost";
        }
        auto line = PuzzleSolver().Line(*m);
        ASSERT_EQ(line.has_value(), wins) << k << " slots";
        if (line) {
            PuzzleModel walk = *m;
            for (int cell : *line) ASSERT_TRUE(walk.Tap(cell));
            EXPECT_TRUE(walk.Won()) << k << " slots";
        }
    }
    auto m = PuzzleModel::FromLayout(layout, 4);
    PuzzleReport r = puzzle::Measure(*m, {.tries = 5});
    EXPECT_TRUE(r.complete);
    EXPECT_EQ(r.winnable, WinsByEveryOrder(*m));
    if (r.winnable) {
        EXPECT_EQ(r.smallestSlots, FewestSlotsByEveryOrder(*m, 4));
    }
    int winningFirst = 0;
    for (int cell : m->Movable()) {
        PuzzleModel child = *m;
        child.Tap(cell);
        winningFirst += WinsByEveryOrder(child) ? 1 : 0;
    }
    EXPECT_EQ(r.winningFirstMoves, winningFirst);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SmallBoard, ::testing::Range<uint64_t>(1, 201));
