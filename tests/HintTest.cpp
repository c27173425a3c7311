// The hint played through the real game: its button on the level screen marks an animal whose tap
// still wins the level (checked by the solver on the board after the tap), is paid for only when it
// marks one, says so and costs nothing when no tap wins, sells through the booster window when the
// stock is out, and works the same from a headless script.
#include <gtest/gtest.h>

#include <fstream>

#include "Battle/AnimalMgr.h"
#include "Battle/BoardModel.h"
#include "Battle/LevelMgr.h"
#include "Battle/LevelHint.h"
#include "Battle/PuzzleSolver.h"
#include "BoosterTestSupport.h"
#include "Logic/CurrencyMgr.h"
#include "TestSupport.h"
#include "UI/Windows/QuibMsgTipWindow.h"

namespace {

constexpr const char* kHintButton = "Root/btnRoot/btn4";

std::unique_ptr<PlaySession> StartShipped(int level, int hints) {
    PlayOptions o;
    o.level = level;
    o.skipGuides = true;
    auto s = BootFresh(o);
    if (!s) return s;
    std::string error;
    EXPECT_TRUE(s->Click("MainWindow", "Root/BG/Start/btnStart", error)) << error;
    s->Settle(5);
    EXPECT_TRUE(Open("BattleWindow"));
    BoosterButton(PropType::Hint).btnInfo->SetPropNum(hints);
    return s;
}

bool ClickHint(PlaySession& s) {
    std::string error;
    bool ok = s.Click("BattleWindow", kHintButton, error);
    EXPECT_TRUE(ok) << error;
    s.Step();
    return ok;
}

std::string TipText() {
    auto* tip = QuibMsgTipWindow::Instance();
    return Open("QuibMsgTipWindow") && tip && tip->txtTitle ? tip->txtTitle->text : "";
}

// Shipped levels: the first with the hint, one with portals, one of the generated curve, the last.
class HintOnShippedLevel : public ::testing::TestWithParam<int> {};

TEST_P(HintOnShippedLevel, MarksATapThatStillWinsAndIsPaidOnce) {
    auto s = StartShipped(GetParam(), 2);
    ASSERT_TRUE(s);
    ASSERT_TRUE(ClickHint(*s));
    auto& hint = LevelHint::Instance();
    const int col = hint.MarkedColumn(), row = hint.MarkedRow();
    ASSERT_GE(col, 0) << "the hint marks an animal";
    EXPECT_EQ(BoosterStock(PropType::Hint), 1) << "a marked hint costs one";
    AnimalView* marked = AnimalMgr::Instance().At(col, row);
    ASSERT_TRUE(marked);
    EXPECT_EQ(marked->animalState(), AnimalState::CanMove) << "the marked animal can go";
    engine::GameObject* marker = hint.Marker();
    ASSERT_TRUE(marker) << "the marker stands on it";
    EXPECT_EQ(marker->parent(), &marked->Trans->gameObject());
    EXPECT_TRUE(marker->activeInHierarchy());
    engine::Handle<engine::GameObject> markerHandle = marker;

    ASSERT_TRUE(ClickHint(*s));
    EXPECT_EQ(BoosterStock(PropType::Hint), 1) << "asking again while it shows costs nothing";

    std::string error;
    ASSERT_TRUE(s->TapCell(col, row, error)) << error;
    EXPECT_EQ(hint.MarkedColumn(), -1) << "the marker goes with the tap";
    EXPECT_EQ(hint.Marker(), nullptr);
    if (engine::GameObject* back = markerHandle.get()) {
        EXPECT_FALSE(back->activeSelf()) << "the marker is back in the pool";
    }
    s->Settle(30);
    auto after = boardmodel::Now();
    ASSERT_TRUE(after);
    PuzzleSolver solver;
    EXPECT_EQ(solver.Wins(*after), std::optional<bool>(true)) << "the level still wins after the hinted tap";
    EXPECT_EQ(BoardFaults(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Levels, HintOnShippedLevel, ::testing::Values(5, 12, 47, 220));

// Five cats over lanes of dogs' bones and four open slots: no tap can win.
std::filesystem::path WriteHopeless(const TempDir& dir) {
    return WriteCopies(dir.path(), "hopeless", 5,
                       R"("bx": 5, "b_t": [5, 5, 5, 5, 5], "b_o": [0, 0, 0, 0, 0], "t_t": [6, 6, 6, 6, 6, 6],)"
                       R"( "t_c": [0, 0], "o_tubes": [])");
}

TEST(Hint, NoWinningTapSaysSoPointsAtUndoAndCostsNothing) {
    TempDir dir;
    std::unique_ptr<PlaySession> s;
    StartLevelWithBooster(WriteHopeless(dir), 5, PropType::Hint, 1, s);
    ASSERT_TRUE(s);
    ASSERT_TRUE(ClickHint(*s));
    EXPECT_EQ(LevelHint::Instance().MarkedColumn(), -1);
    EXPECT_EQ(BoosterStock(PropType::Hint), 1);
    EXPECT_EQ(TipText(), "No winning move is left: try Undo");
}

TEST(Hint, AskedWhileAnAnimalWalksWaitsForTheBoardAndCostsNothing) {
    auto s = StartShipped(5, 1);
    ASSERT_TRUE(s);
    auto start = boardmodel::Now();
    ASSERT_TRUE(start);
    const int cell = start->Movable().front();
    std::string error;
    ASSERT_TRUE(s->TapCell(cell % start->Columns(), cell / start->Columns(), error)) << error;
    s->Step();
    ASSERT_TRUE(ClickHint(*s));
    EXPECT_EQ(LevelHint::Instance().MarkedColumn(), -1);
    EXPECT_EQ(BoosterStock(PropType::Hint), 1);
    EXPECT_EQ(TipText(), "Wait until the board is still");
}

TEST(Hint, OutOfStockOpensTheBoosterWindowWhichSellsItForGold) {
    auto s = StartShipped(5, 0);
    ASSERT_TRUE(s);
    auto row = LevelMgr::Instance().GetRefProp(PropType::Hint);
    ASSERT_TRUE(row);
    CurrencyMgr::Instance().SetGold(row->Price);
    ASSERT_TRUE(ClickHint(*s));
    ASSERT_TRUE(Open("PropWindow"));
    EXPECT_EQ(LevelHint::Instance().MarkedColumn(), -1) << "buying is not asking";
    std::string error;
    ASSERT_TRUE(s->Click("PropWindow", "Root/BG/btnBuy", error)) << error;
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 0);
    EXPECT_EQ(BoosterStock(PropType::Hint), 3);
}

TEST(Hint, LockedBeforeTheBoostersOpen) {
    auto s = StartShipped(4, 1);
    ASSERT_TRUE(s);
    BtnItem& b = BoosterButton(PropType::Hint);
    EXPECT_FALSE(b.btnClick->interactable);
    EXPECT_TRUE(b.imgUnlock->gameObject().activeSelf());
}

// The same through munchlane-sim: a script buys hints for an advertisement through the booster
// window, clicks the button and reads the marked cell back. A cat and a dog in front of one lane of
// bones, then fish: both taps win, and the hint takes the dog, whom the lane feeds at once.
TEST(Hint, HeadlessScriptBuysAndMarksTheHintedCell) {
    TempDir dir;
    auto layouts = WriteCopies(dir.path(), "two", 5,
                               R"("bx": 2, "b_t": [5, 6], "b_o": [0, 0], "t_t": [6, 6, 6, 5, 5, 5], "t_c": [0], "o_tubes": [])");
    std::ofstream(dir / "hint.script") << "click MainWindow Root/BG/Start/btnStart\n"
                                          "settle\n"
                                          "wait 4\n"
                                          "expect hint {\"stock\": 0, \"cell\": null}\n"
                                          "click BattleWindow Root/btnRoot/btn4\n"
                                          "settle\n"
                                          "click PropWindow Root/BG/btnAds\n"
                                          "wait 6\n"
                                          "settle\n"
                                          "expect hint {\"stock\": 3, \"cell\": null}\n"
                                          "click BattleWindow Root/btnRoot/btn4\n"
                                          "expect hint {\"stock\": 2, \"cell\": [1, 0]}\n"
                                          "tap 1 0\n"
                                          "expect hint {\"stock\": 2, \"cell\": null}\n"
                                          "settle\n"
                                          "tap 0 0\n"
                                          "settle\n"
                                          "expect result won\n";
    int code = 0;
    std::string out = Shell(std::string(MUNCHLANE_SIM_PATH) + " --play --fresh --skip-guides --level 5 --layouts " +
                                layouts.string() + " --ads-script " + MUNCHLANE_GOLDEN_DIR + "/ads_watched.ads.json" +
                                " --script " + (dir / "hint.script").string() + " 2>&1",
                            code);
    EXPECT_EQ(code, 0) << out;
}

}  // namespace
