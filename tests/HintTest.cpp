// The hint played through the real game: its button on the level screen marks an animal whose tap
// still wins the level (checked by the solver on the board after the tap), is paid for only when it
// marks one, says so and costs nothing when no tap wins, sells through the booster window when the
// stock is out, and works the same from a headless script.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "Battle/AnimalMgr.h"
#include "Battle/BoardModel.h"
#include "Battle/LevelMgr.h"
#include "Battle/LevelHint.h"
#include "Battle/PuzzleSolver.h"
#include "BoosterTestSupport.h"
#include "Logic/CurrencyMgr.h"
#include "TestSupport.h"
#include "UI/TapTeacher.h"
#include "UI/Windows/QuibMsgTipWindow.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"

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


// Where the player sees the hint: through the board camera, the hand's fingertip (the middle of the
// sprite's top edge, a little below it where the finger's tip is drawn) lies on the hinted animal's
// body, not on the cell behind it; the animal's face stays clear of the hand; a glow lies under it.
struct HandCase {
    int level;
    glm::vec2 screen;
};

glm::vec4 ScreenRect(const engine::Camera& cam, std::initializer_list<glm::vec3> points) {
    glm::vec4 r{1e9f, 1e9f, -1e9f, -1e9f};
    for (const glm::vec3& p : points) {
        glm::vec3 s = cam.WorldToScreenPoint(p);
        r = {std::min(r.x, s.x), std::min(r.y, s.y), std::max(r.z, s.x), std::max(r.w, s.y)};
    }
    return r;
}

bool Inside(const glm::vec4& r, const glm::vec2& p) { return p.x >= r.x && p.x <= r.z && p.y >= r.y && p.y <= r.w; }

class HintHandOnScreen : public ::testing::TestWithParam<HandCase> {
protected:
    void TearDown() override { engine::Camera::ScreenSize() = {750, 1334}; }
};

TEST_P(HintHandOnScreen, TheFingertipIsOnTheHintedAnimalAndItsFaceShows) {
    engine::Camera::ScreenSize() = GetParam().screen;
    auto s = StartShipped(GetParam().level, 1);
    ASSERT_TRUE(s);
    ASSERT_TRUE(ClickHint(*s));
    s->Step(2);
    auto& hint = LevelHint::Instance();
    AnimalView* marked = AnimalMgr::Instance().At(hint.MarkedColumn(), hint.MarkedRow());
    ASSERT_TRUE(marked);
    engine::GameObject* marker = hint.Marker();
    ASSERT_TRUE(marker);
    auto* hand = marker->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(hand);
    ASSERT_EQ(hand->shape, engine::MeshShape::Billboard);
    engine::Camera* cam = engine::Camera::Main();
    ASSERT_TRUE(cam);

    // The hand's quad faces the camera: its corners along the camera's right and up.
    const glm::vec3 centre = marker->transform().TransformPoint(hand->offset);
    const glm::vec3 half = hand->size * marker->transform().lossyScale() * 0.5f;
    const glm::vec3 up = cam->transform().up() * half.y, right = cam->transform().right() * half.x;
    const glm::vec4 handRect = ScreenRect(*cam, {centre - up - right, centre - up + right, centre + up - right, centre + up + right});
    const glm::vec2 tip{(handRect.x + handRect.z) / 2, handRect.w - 0.1f * (handRect.w - handRect.y)};

    // The animal's body box as the player sees it (Prefab/Animal/AnimalBase's first renderer).
    const engine::Transform& body = *marked->Trans;
    std::vector<glm::vec3> corners;
    for (float x : {-0.55f, 0.55f})
        for (float y : {0.05f, 0.75f})
            for (float z : {-0.65f, 0.65f}) corners.push_back(body.TransformPoint({x, y, z}));
    const glm::vec4 bodyRect = ScreenRect(*cam, {corners[0], corners[1], corners[2], corners[3], corners[4], corners[5],
                                                 corners[6], corners[7]});
    EXPECT_TRUE(Inside(bodyRect, tip)) << "fingertip at " << tip.x << ", " << tip.y << "; body " << bodyRect.x << ".."
                                       << bodyRect.z << " x " << bodyRect.y << ".." << bodyRect.w;
    // The face is the billboard over the body.
    glm::vec3 face = cam->WorldToScreenPoint(body.TransformPoint({0.0f, 1.25f, 0.0f}));
    EXPECT_FALSE(Inside(handRect, {face.x, face.y})) << "the face shows";

    // A glow under the hinted animal, and none left once the hint goes.
    engine::GameObject* glow = nullptr;
    for (size_t i = 0; i < body.gameObject().ChildCount(); ++i)
        if (engine::GameObject* c = body.gameObject().Child(i); c->name() == "HintGlow" && c->activeInHierarchy()) glow = c;
    ASSERT_TRUE(glow) << "the hinted animal is lit";
    EXPECT_TRUE(glow->GetComponent<engine::MeshRenderer>());
    hint.Clear();
    s->Step();
    bool left = false;
    for (size_t i = 0; i < body.gameObject().ChildCount(); ++i)
        if (body.gameObject().Child(i)->name() == "HintGlow") left = true;
    EXPECT_FALSE(left);
}

INSTANTIATE_TEST_SUITE_P(Levels, HintHandOnScreen,
                         ::testing::Values(HandCase{5, {450, 800}}, HandCase{10, {450, 800}}, HandCase{5, {1920, 1080}},
                                           HandCase{10, {1920, 1080}}, HandCase{47, {450, 800}}));

}  // namespace

namespace {

// Level 1 teaches by pointing: once its guide is read the hand points at an animal that can go,
// goes with the tap, and after the board has rested a while points at the next one. Level 2 does not.
TEST(FirstLevelHand, PointsUntilTheFirstTapAndAgainWhenThePlayerWaits) {
    PlayOptions o;
    auto s = BootFresh(o);
    ASSERT_TRUE(s);
    s->Settle(5);
    ASSERT_TRUE(Open("GuideWindow"));
    s->Step(30);
    auto& hint = LevelHint::Instance();
    EXPECT_EQ(hint.Marker(), nullptr) << "not under the guide";
    std::string error;
    ASSERT_TRUE(s->Click("GuideWindow", "Root/BG2/btnGuide", error)) << error;
    s->Settle(5);
    s->Step(2);
    ASSERT_NE(hint.Marker(), nullptr) << "the hand points once the guide is read";
    const int col = hint.MarkedColumn(), row = hint.MarkedRow();
    AnimalView* first = AnimalMgr::Instance().At(col, row);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->animalState(), AnimalState::CanMove) << "at an animal that can go";
    EXPECT_EQ(BoosterStock(PropType::Hint), 0) << "for nothing";
    s->engine().RunSeconds(5);
    EXPECT_EQ(hint.MarkedColumn(), col) << "it stays until the tap";
    ASSERT_TRUE(s->TapCell(col, row, error)) << error;
    EXPECT_EQ(hint.Marker(), nullptr) << "the tap takes it off";
    s->Settle(10);
    s->engine().RunSeconds(1);
    EXPECT_EQ(hint.Marker(), nullptr) << "a player who plays on is left alone";
    s->engine().RunSeconds(TapTeacher::kWaitAfterTap);
    ASSERT_NE(hint.Marker(), nullptr) << "one who waits is shown the next";
    AnimalView* next = AnimalMgr::Instance().At(hint.MarkedColumn(), hint.MarkedRow());
    ASSERT_TRUE(next);
    EXPECT_EQ(next->animalState(), AnimalState::CanMove);
}

TEST(FirstLevelHand, LevelTwoPlaysWithoutIt) {
    PlayOptions o;
    o.level = 2;
    auto s = BootFresh(o);
    ASSERT_TRUE(s);
    s->Settle(5);
    s->engine().RunSeconds(5);
    ASSERT_TRUE(Open("TopWindow"));
    EXPECT_EQ(LevelHint::Instance().Marker(), nullptr);
}

}  // namespace
