// The panel of model players: they decide by what the screen shows and nothing more, a deal of the
// hidden part leaves the screen as it was, and a lost game is judged by the tap that lost it.
#include <gtest/gtest.h>

#include <algorithm>

#include "Battle/PanelPlayers.h"
#include "Battle/PuzzleSolver.h"
#include "Data/JsonMgr.h"
#include "Scenario/LevelCheck.h"
#include "TestSupport.h"

namespace {

o_Levels Layout(int columns, std::vector<int32_t> cells, int lanes, std::vector<int32_t> food) {
    o_Levels l;
    l.s_level_id = "test";
    l.bx = columns;
    l.b_t = std::move(cells);
    l.t_t = std::move(food);
    l.t_c.assign(static_cast<size_t>(lanes), 0);
    return l;
}

// What the screen shows of a position, as text: the cells (a grey animal's colour only once it can
// go, a portal's count but not its animals), the lanes' visible rows and the waiting animals.
std::string Screen(const PuzzleModel& m) {
    std::string s;
    for (int i = 0; i < m.Columns() * m.Rows(); ++i) {
        s += std::to_string(static_cast<int>(m.KindAt(i)));
        if (m.KindAt(i) == PuzzleModel::Cell::Animal) s += m.ColorShows(i) ? std::to_string(m.ColorAt(i)) : "?";
        if (m.KindAt(i) == PuzzleModel::Cell::Portal) s += "p" + std::to_string(m.PortalLeft(i));
        s += m.HasPath(i) ? "+" : "";
        s += ",";
    }
    for (int l = 0; l < m.Lanes(); ++l) {
        s += "|";
        for (int d = 0; d < puzzle::kVisibleRows; ++d) s += std::to_string(m.LaneItem(l, d)) + " ";
        s += "(" + std::to_string(m.Lane(l).size()) + ")";
    }
    for (auto& w : m.Waiting()) s += "w" + std::to_string(w.color) + std::to_string(w.allotted);
    return s;
}

// The whole position, hidden part included, as text.
std::string State(const PuzzleModel& m) {
    std::string s;
    for (int i = 0; i < m.Columns() * m.Rows(); ++i)
        s += std::to_string(static_cast<int>(m.KindAt(i))) + std::to_string(m.ColorAt(i)) + (m.HasPath(i) ? "+" : "") +
             std::to_string(m.PortalLeft(i)) + ",";
    for (int l = 0; l < m.Lanes(); ++l) {
        s += "|";
        for (int c : m.Lane(l)) s += std::to_string(c);
    }
    for (auto& w : m.Waiting()) s += "w" + std::to_string(w.color) + std::to_string(w.allotted);
    return s;
}

// Every colour still in play, counted: what a deal may move around but never change.
std::vector<int> Colours(const PuzzleModel& m) {
    std::vector<int> n(7, 0);
    PuzzleModel::Board b = m.ToBoard();
    for (auto& sq : b.cells) {
        if (sq.kind == PuzzleModel::Cell::Animal) ++n[static_cast<size_t>(sq.color)];
        for (size_t i = static_cast<size_t>(sq.released); i < sq.tube.size(); ++i) ++n[static_cast<size_t>(sq.tube[i])];
    }
    for (auto& lane : b.lanes)
        for (int c : lane) n[static_cast<size_t>(c)] += 10;
    return n;
}

// Positions of shipped levels with grey boxes, portals and long lanes: every position of a game of
// the visible-food player, up to a dozen a level.
std::vector<PuzzleModel> MidGamePositions() {
    std::vector<PuzzleModel> out;
    PlayOptions o;
    o.skipGuides = true;
    auto session = BootFresh(o);
    if (!session) return out;
    for (int level : {12, 16, 30, 47, 86, 110, 168, 206}) {
        std::string error;
        auto m = levelcheck::ModelOfLevel(level, error);
        EXPECT_TRUE(m) << error;
        if (!m) continue;
        for (int taps = 0; taps < 12 && !m->Over(); ++taps) {
            m->Tap(puzzle::GreedyChoice(*m, nullptr));
            out.push_back(*m);
        }
    }
    return out;
}

}  // namespace

TEST(PanelPlayers, ABoardReadBackFromAPositionPlaysAsThePosition) {
    for (const PuzzleModel& m : MidGamePositions()) {
        auto back = PuzzleModel::FromBoard(m.ToBoard());
        ASSERT_TRUE(back);
        EXPECT_EQ(State(*back), State(m));
        PuzzleModel a = m, b = *back;
        while (!a.Over()) {
            const int cell = puzzle::GreedyChoice(a, nullptr);
            ASSERT_TRUE(a.Tap(cell));
            ASSERT_TRUE(b.Tap(cell));
            ASSERT_EQ(State(a), State(b));
        }
        EXPECT_EQ(a.Won(), b.Won());
    }
}

TEST(PanelPlayers, ADealOfTheHiddenPartLeavesTheScreenAndTheColoursAsTheyWere) {
    bool someDealDiffers = false;
    for (const PuzzleModel& m : MidGamePositions()) {
        uint64_t rng = 7;
        for (int d = 0; d < 8; ++d) {
            PuzzleModel dealt = panel::Redeal(m, rng);
            EXPECT_EQ(Screen(dealt), Screen(m));
            EXPECT_EQ(Colours(dealt), Colours(m));
            someDealDiffers = someDealDiffers || dealt.Key() != m.Key();
        }
    }
    EXPECT_TRUE(someDealDiffers) << "no deal moved anything hidden";
}

// A player that sees only the screen chooses alike in every deal that shows the same screen.
TEST(PanelPlayers, EveryStyleChoosesByTheScreenAlone) {
    for (const PuzzleModel& m : MidGamePositions()) {
        uint64_t dealRng = 3;
        for (int d = 0; d < 6; ++d) {
            PuzzleModel dealt = panel::Redeal(m, dealRng);
            for (panel::Style style : panel::kStyles) {
                uint64_t a = 11, b = 11;
                EXPECT_EQ(panel::Choice(m, style, a), panel::Choice(dealt, style, b)) << panel::Name(style) << " on " << Screen(m);
            }
        }
    }
}

TEST(PanelPlayers, EachStyleTakesTheTapThatObviouslyFeeds) {
    // Two animals at the front, one slot: the lane shows the dog's food first. The cat first loses.
    PuzzleModel m = *PuzzleModel::FromLayout(Layout(2, {5, 6}, 1, {6, 6, 6, 5, 5, 5}), 1);
    for (panel::Style style : panel::kStyles) {
        uint64_t rng = 5;
        EXPECT_EQ(panel::Choice(m, style, rng), 1) << panel::Name(style);
    }
}

TEST(PanelPlayers, ALossByATapTheScreenShowedWrongIsAvoidable) {
    PuzzleModel m = *PuzzleModel::FromLayout(Layout(2, {5, 6}, 1, {6, 6, 6, 5, 5, 5}), 1);
    panel::Options o;
    uint64_t rng = 1;
    EXPECT_EQ(panel::JudgeLoss(m, {0}, o, rng), panel::Verdict::Avoidable);
    // The same tap on a board that no tap wins is no tap's fault.
    PuzzleModel hopeless = *PuzzleModel::FromLayout(Layout(2, {5, 6}, 1, {7, 7, 7, 5, 5, 5}), 1);
    EXPECT_EQ(panel::JudgeLoss(hopeless, {0}, o, rng), panel::Verdict::Undecided);
}

TEST(PanelPlayers, TheReportOrdersTheStylesRatesAndCountsOnlyJudgedLosses) {
    PlayOptions po;
    po.skipGuides = true;
    auto session = BootFresh(po);
    ASSERT_TRUE(session);
    std::string error;
    auto m = levelcheck::ModelOfLevel(30, error);
    ASSERT_TRUE(m) << error;
    panel::Options o;
    o.games = 60;
    o.lossesAnalysed = 4;
    panel::Report r = panel::Measure(*m, o);
    std::vector<double> rates;
    for (auto& s : r.styles) {
        rates.push_back(s.winRate);
        EXPECT_LE(s.analysed + s.undecided, o.lossesAnalysed);
        EXPECT_LE(s.blind, s.analysed);
    }
    std::sort(rates.begin(), rates.end());
    EXPECT_EQ(r.min, rates.front());
    EXPECT_EQ(r.max, rates.back());
    EXPECT_DOUBLE_EQ(r.median, (rates[1] + rates[2]) / 2);
    EXPECT_GE(r.blindLossShare, 0.0);
    EXPECT_LE(r.blindLossShare, 1.0 - r.min);
    // The same seed, the same figures.
    panel::Report again = panel::Measure(*m, o);
    EXPECT_EQ(again.median, r.median);
    EXPECT_EQ(again.blindLossShare, r.blindLossShare);
}
