// The solver and its model of the rules. The model is held to the real game move by move on every
// shipped level (the solver's winning line and random lines that may lose), every shipped level's
// certificate is replayed through the real game, and the solver's answers are checked on small
// boards whose answer is known.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Battle/PuzzleModel.h"
#include "Battle/PuzzleSolver.h"
#include "Data/JsonMgr.h"
#include "Scenario/LevelCheck.h"
#include "TestSupport.h"

namespace {

o_Levels Layout(int columns, std::vector<int32_t> cells, int lanes, std::vector<int32_t> food,
                std::vector<std::vector<int32_t>> tubes = {}, std::vector<int32_t> grey = {}) {
    o_Levels l;
    l.s_level_id = "test";
    l.bx = columns;
    l.b_t = std::move(cells);
    l.b_o = std::move(grey);
    l.t_t = std::move(food);
    l.t_c.assign(static_cast<size_t>(lanes), 0);
    for (auto& t : tubes) {
        Tube tube;
        tube.tube_colors = t;
        l.o_tubes.push_back(tube);
    }
    return l;
}

PuzzleModel Model(const o_Levels& l, int slots) {
    std::string error;
    auto m = PuzzleModel::FromLayout(l, slots, &error);
    EXPECT_TRUE(m) << error;
    return m ? *m : *PuzzleModel::FromLayout(Layout(1, {5}, 1, {5, 5, 5}), 1);
}

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<levelcheck::Certificate> ShippedCertificates() {
    std::string error;
    auto c = levelcheck::ReadCertificates(ReadAll(GameBoot::ShippedContent() / levelcheck::kCertificatesFile), error);
    return c ? *c : std::vector<levelcheck::Certificate>{};
}

// One test per shipped level and kind, each in its own process (a process runs one game).
std::vector<int> CertifiedLevels() {
    std::vector<int> out;
    for (auto& c : ShippedCertificates()) out.push_back(c.level);
    return out;
}

std::unique_ptr<PlaySession> BootAt(int level, std::optional<std::filesystem::path> layouts = std::nullopt) {
    PlayOptions o;
    o.level = level;
    o.skipGuides = true;
    o.layouts = std::move(layouts);
    return BootFresh(o);
}

// A fresh game standing in the level, and the model of the level it plays.
struct LevelInGame {
    std::unique_ptr<PlaySession> session;
    std::optional<PuzzleModel> model;
    std::string error;
};
LevelInGame StartInGame(int level, std::optional<std::filesystem::path> layouts = std::nullopt) {
    LevelInGame g;
    g.session = BootAt(level, std::move(layouts));
    if (!g.session) return g;
    if (!levelcheck::StartLevel(*g.session, g.error)) return g;
    g.model = levelcheck::ModelOfLevel(level, g.error);
    return g;
}

std::vector<int> RandomOrder(PuzzleModel walk, uint64_t seed) {
    std::vector<int> taps;
    uint64_t rng = seed;
    while (!walk.Over()) {
        auto moves = walk.Movable();
        rng = rng * 6364136223846793005ull + 1442695040888963407ull;
        int cell = moves[(rng >> 33) % moves.size()];
        taps.push_back(cell);
        walk.Tap(cell);
    }
    return taps;
}

std::string EndOf(PuzzleModel m, const std::vector<int>& taps) {
    for (int cell : taps) m.Tap(cell);
    return m.Won() ? "won" : m.Lost() ? "failed" : "playing";
}

}  // namespace

// Rules on small boards -----------------------------------------------------------------------------

TEST(PuzzleModel, OnlyTheFrontRowCanGoAtTheStartAndALeaverOpensItsNeighbours) {
    // Row 0: cat dog; row 1 (front): cat cat.
    PuzzleModel m = Model(Layout(2, {5, 6, 5, 5}, 1, {5, 5, 5, 5, 5, 5, 6, 6, 6}), 4);
    EXPECT_EQ(m.Movable(), (std::vector<int>{2, 3}));
    ASSERT_TRUE(m.Tap(3));
    // The dog behind the leaver gets its way; the cat in the back row beside it does not.
    EXPECT_EQ(m.Movable(), (std::vector<int>{1, 2}));
    EXPECT_FALSE(m.Tap(0));
}

TEST(PuzzleModel, APortalRefillsTheCellAndItsSidesGetNoWayThroughIt) {
    // Row 0: cat portal cat; row 1: cat cat cat. The portal holds one dog.
    PuzzleModel m = Model(Layout(3, {5, 4, 5, 5, 5, 5}, 1, std::vector<int32_t>(15, 5), {{5}}), 4);
    ASSERT_TRUE(m.Tap(4));
    EXPECT_EQ(m.KindAt(4), PuzzleModel::Cell::Animal);
    EXPECT_EQ(m.ColorAt(4), 1);
    EXPECT_TRUE(m.HasPath(4));
    EXPECT_EQ(m.PortalLeft(1), 0);
    EXPECT_FALSE(m.HasPath(0));
    EXPECT_FALSE(m.HasPath(2));
}

TEST(PuzzleModel, AnArrivingAnimalTakesOneFrontPerLaneAPassUntilFull) {
    // Front row: cat dog. Lanes (row by row): fish fish / fish bone / bone bone / bone fish.
    PuzzleModel m = Model(Layout(2, {5, 6}, 2, {5, 5, 5, 6, 6, 6, 6, 5}), 4);
    ASSERT_TRUE(m.Tap(0));
    EXPECT_TRUE(m.Waiting().empty());
    EXPECT_EQ(m.Lane(0), (std::vector<int>{1, 1}));
    EXPECT_EQ(m.Lane(1), (std::vector<int>{1, 1, 0}));
    // The dog: both bones of the first pass, then the first lane's last one; the second lane's
    // bone stays.
    ASSERT_TRUE(m.Tap(1));
    EXPECT_TRUE(m.Waiting().empty());
    EXPECT_TRUE(m.Lane(0).empty());
    EXPECT_EQ(m.Lane(1), (std::vector<int>{1, 0}));
}

TEST(PuzzleModel, FullSlotsOfHungryAnimalsLose) {
    PuzzleModel m = Model(Layout(2, {5, 5}, 1, {6, 6, 6, 5, 5, 5, 5, 5, 5}), 2);
    ASSERT_TRUE(m.Tap(0));
    ASSERT_TRUE(m.Tap(1));
    EXPECT_TRUE(m.Lost());
    EXPECT_TRUE(m.Movable().empty());
}

TEST(PuzzleModel, BadLayoutsAreRefusedWithTheReason) {
    struct Case {
        o_Levels layout;
        const char* why;
    };
    std::vector<Case> cases = {
        {Layout(0, {5}, 1, {5}), "no columns"},
        {Layout(2, {5, 5, 5}, 1, {5}), "whole rows"},
        {Layout(1, {5}, 0, {5}), "no food lanes"},
        {Layout(1, {2}, 1, {5}), "the code 2"},
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(PuzzleModel::FromLayout(c.layout, 4, &error));
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}

TEST(PuzzleSolver, FindsTheOneWinningOrderAndTheFewestSlots) {
    // Front row: cat dog. The lanes hold the dog's bones first; the cat first would wait while the
    // dog eats, so with one slot only the dog first wins.
    PuzzleModel m = Model(Layout(2, {5, 6}, 1, {6, 6, 6, 5, 5, 5}), 1);
    PuzzleSolver solver;
    auto line = solver.Line(m);
    ASSERT_TRUE(line);
    EXPECT_EQ(*line, (std::vector<int>{1, 0}));
    PuzzleModel two = m;
    two.SetSlots(2);
    PuzzleReport r = puzzle::Measure(two, {.tries = 50});
    EXPECT_TRUE(r.winnable);
    EXPECT_EQ(r.movable, 2);
    EXPECT_EQ(r.winningFirstMoves, 2);
    EXPECT_EQ(r.smallestSlots, 1);
    PuzzleReport one = puzzle::Measure(m, {.tries = 50});
    EXPECT_EQ(one.winningFirstMoves, 1);
    EXPECT_GT(one.deadEndShare, 0.0);
}

TEST(PuzzleSolver, AnUnwinnableBoardHasNoLine) {
    // The dog is walled in by obstacles: nothing ever reaches it.
    PuzzleModel m = Model(Layout(3, {3, 6, 3, 5, 3, 5}, 1, {5, 5, 5, 5, 5, 5, 6, 6, 6}), 4);
    PuzzleSolver solver;
    EXPECT_EQ(solver.Wins(m), false);
    EXPECT_FALSE(solver.Line(m));
    PuzzleReport r = puzzle::Measure(m, {.tries = 20});
    EXPECT_FALSE(r.winnable);
    EXPECT_EQ(r.randomWinRate, 0.0);
    EXPECT_EQ(r.deadEndShare, 1.0);
}

TEST(PuzzleSolver, OneSolverAnswersForEverySlotCountAsAFreshOneWould) {
    // Front row: cat dog; the lane holds two bones, three fish, a bone: whoever goes first waits
    // for the other, so one slot loses and two win. The walled dog never wins.
    const o_Levels twoNeeded = Layout(2, {5, 6}, 1, {6, 6, 5, 5, 5, 6});
    const o_Levels walled = Layout(3, {3, 6, 3, 5, 3, 5}, 1, {5, 5, 5, 5, 5, 5, 6, 6, 6});
    struct Ask {
        int slots;
        bool wins;
    };
    struct Case {
        const char* name;
        o_Levels layout;
        std::vector<Ask> asks;  // in this order, of one solver
    };
    std::vector<Case> cases = {
        {"more slots first", twoNeeded, {{2, true}, {1, false}, {3, true}}},
        {"fewer slots first", twoNeeded, {{1, false}, {2, true}, {1, false}}},
        {"never", walled, {{4, false}, {1, false}, {5, false}}},
    };
    for (auto& c : cases) {
        PuzzleSolver shared;
        for (auto [k, wins] : c.asks) {
            PuzzleModel m = Model(c.layout, k);
            EXPECT_EQ(PuzzleSolver().Wins(m), wins) << c.name << " with " << k << " slots, fresh";
            EXPECT_EQ(shared.Wins(m), wins) << c.name << " with " << k << " slots";
            auto line = shared.Line(m);
            ASSERT_EQ(line.has_value(), wins) << c.name << " with " << k << " slots";
            if (line) EXPECT_EQ(EndOf(m, *line), "won") << c.name << " with " << k << " slots";
        }
    }
}

TEST(PuzzleSolver, TheVisibleGreedyPlayerFeedsWhatTheLanesShow) {
    // Front row: cat dog rabbit; the lane front is a bone: the dog goes first.
    PuzzleModel m = Model(Layout(3, {5, 6, 11}, 1, {6, 6, 6, 5, 5, 5, 11, 11, 11}), 4);
    EXPECT_EQ(puzzle::GreedyChoice(m, nullptr), 1);
}

// The model against the game -------------------------------------------------------------------------

class MixedBoard : public ::testing::TestWithParam<uint64_t> {};

// Row 0: dog, portal (cat, dog), cat; row 1: empty, cat, grey dog; row 2 (front): cat, dog, cat.
TEST_P(MixedBoard, TheModelPlaysAsTheGameInAnyOrder) {
    TempDir dir;
    nlohmann::json layout = {
        {"o_tutorial_levels", nlohmann::json::array()},
        {"o_list",
         {{{"level",
            {{"takeLevel", ""},
             {"o_levels",
              {{{"s_level_id", "mixed"},
                {"bx", 3},
                {"b_t", {6, 4, 5, 0, 5, 6, 5, 6, 5}},
                {"b_o", {0, 0, 0, 0, 0, 1, 0, 0, 0}},
                {"t_t", {5, 6, 5, 5, 6, 5, 6, 5, 6, 5, 6, 6, 5, 5, 6, 6, 5, 5, 6, 6, 6, 5, 6, 5, 5, 6, 6}},
                {"t_c", {0, 0, 0}},
                {"o_tubes", {{{"tube_colors", {4, 5}}}}}}}}}}}}}};
    std::ofstream(dir / "mixed.json") << layout.dump();
    LevelInGame g = StartInGame(1, dir / "mixed.json");
    ASSERT_TRUE(g.model) << g.error;
    auto taps = RandomOrder(*g.model, GetParam());
    auto r = levelcheck::Replay(*g.session, *g.model, taps);
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.result, EndOf(*g.model, taps));
}

INSTANTIATE_TEST_SUITE_P(Orders, MixedBoard, ::testing::Range<uint64_t>(1, 9));

class ShippedLevels : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevels, TheSolversLinePlaysAsInTheModelAndWins) {
    LevelInGame g = StartInGame(GetParam());
    ASSERT_TRUE(g.model) << g.error;
    PuzzleSolver solver;
    auto line = solver.Line(*g.model);
    ASSERT_TRUE(line) << "the solver finds no win";
    auto r = levelcheck::Replay(*g.session, *g.model, *line);
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.result, "won");
}

TEST_P(ShippedLevels, ARandomOrderPlaysAsInTheModel) {
    LevelInGame g = StartInGame(GetParam());
    ASSERT_TRUE(g.model) << g.error;
    auto taps = RandomOrder(*g.model, static_cast<uint64_t>(GetParam()));
    auto r = levelcheck::Replay(*g.session, *g.model, taps);
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.result, EndOf(*g.model, taps));
}

TEST_P(ShippedLevels, ItsCertificateWinsInTheGame) {
    const int level = GetParam();
    auto certificates = ShippedCertificates();
    auto c = std::find_if(certificates.begin(), certificates.end(), [&](auto& x) { return x.level == level; });
    ASSERT_NE(c, certificates.end());
    LevelInGame g = StartInGame(level);
    ASSERT_TRUE(g.model) << g.error;
    ASSERT_TRUE(JsonMgr::Current() && JsonMgr::Current()->LayoutOf(level));
    EXPECT_EQ(c->id, JsonMgr::Current()->LayoutOf(level)->s_level_id) << "the certificate is of another layout";
    std::vector<int> taps;
    for (auto& [col, row] : c->taps) taps.push_back(levelcheck::CellOf(*g.model, col, row));
    auto r = levelcheck::Replay(*g.session, *g.model, taps);
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.result, "won");
}

INSTANTIATE_TEST_SUITE_P(Level, ShippedLevels, ::testing::ValuesIn(CertifiedLevels()),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

TEST(LevelCertificates, EveryShippedLevelHasOneInOrder) {
    auto s = BootAt(1);
    ASSERT_TRUE(s && JsonMgr::Current());
    std::vector<int> levels;
    for (auto& [n, layout] : JsonMgr::Current()->levelDic) levels.push_back(n);
    EXPECT_EQ(CertifiedLevels(), levels);
}

TEST(LevelCertificates, ReadBackWhatIsWrittenAndRefuseMalformedFiles) {
    std::vector<levelcheck::Certificate> in = {{1, "L001", {{0, 1}, {2, 0}}}, {2, "L002", {}}};
    std::string error;
    auto back = levelcheck::ReadCertificates(levelcheck::WriteCertificates(in), error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->size(), 2u);
    EXPECT_EQ((*back)[0].taps, in[0].taps);
    EXPECT_EQ((*back)[1].id, "L002");
    for (const char* bad : {"", "[]", "{\"levels\":[{\"level\":1}]}", "{\"levels\":[{\"level\":1,\"taps\":[[1]]}]}"}) {
        EXPECT_FALSE(levelcheck::ReadCertificates(bad, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}
