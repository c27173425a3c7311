// The switch booster played through the real game: taps on the board while aiming select an animal
// (the marker goes on it), a second tap on it lets it go, a tap on another swaps their colours; the
// booster is paid for only by the swap, and the food then goes by the new colours.
#include <gtest/gtest.h>

#include <fstream>

#include "Battle/AnimalMgr.h"
#include "Battle/FoodMgr.h"
#include "Battle/FoodView.h"
#include "Battle/LevelMgr.h"
#include "Boot/PlaySession.h"
#include "Data/GetStringMgr.h"
#include "BoosterTestSupport.h"
#include "TestSupport.h"
#include "UI/WindowMgr.h"
#include "UI/Windows/BattleWindow.h"
#include "UI/Windows/BottomPanel.h"
#include "UI/Windows/BtnItem.h"

namespace {

// A layout file of eleven copies of one level (the switch opens at level 11); `board` holds its size,
// cells and food, and it has three lanes.
std::filesystem::path WriteEleven(const TempDir& dir, const std::string& board) {
    return WriteCopies(dir.path(), "switch", 11, board + R"(, "t_c": [0, 0, 0], "o_tubes": [])");
}

// A three-by-two board: a hamster behind a cat on the left, a cat behind a dog in the middle, an open
// column on the right; three lanes whose fronts are dogs, then cats, then hamsters.
std::filesystem::path WriteSwitchLayouts(const TempDir& dir) {
    return WriteEleven(dir, R"("bx": 3, "b_t": [7, 5, 0, 5, 6, 0], "b_o": [0, 0, 0, 0, 0, 0],)"
                            R"( "t_t": [6, 6, 6, 5, 5, 5, 5, 5, 5, 7, 7, 7])");
}

// Eleven copies of a five-by-four board of cats over lanes of rabbits: the five front cats fill the
// five slots of level 11 with nothing to eat, and the level is lost.
std::filesystem::path WriteLossLayouts11(const TempDir& dir) {
    std::string cells, open;
    for (int i = 0; i < 20; ++i) {
        cells += i ? ", 5" : "5";
        open += i ? ", 0" : "0";
    }
    return WriteEleven(dir, R"("bx": 5, "b_t": [)" + cells + R"(], "b_o": [)" + open + R"(], "t_t": [11, 11, 11, 11, 11, 11])");
}

constexpr int kCat = 0, kDog = 1, kHamster = 2;

BtnItem& Button() { return BoosterButton(PropType::Switch); }
int Stock() { return BoosterStock(PropType::Switch); }

// Level 11 of the layouts started, with two switches in stock.
void StartLevel11(const std::filesystem::path& layouts, std::unique_ptr<PlaySession>& session) {
    StartLevelWithBooster(layouts, 11, PropType::Switch, 2, session);
}

void PressSwitch() {
    Button().btnClick->Click();
    ASSERT_TRUE(Open("PropTipWindow"));
    ASSERT_TRUE(AnimalMgr::Instance().isOnProp);
}

class SwitchBooster : public ::testing::Test {
protected:
    void SetUp() override {
        StartLevel11(WriteSwitchLayouts(dir), session);
        if (!HasFatalFailure()) PressSwitch();
    }
    void TearDown() override {
        if (session) {
            EXPECT_EQ(session->ErrorLines(), std::vector<std::string>{});
            ExpectBoardSound();
        }
    }

    static AnimalMgr& Mgr() { return AnimalMgr::Instance(); }
    void Tap(int col, int row) { ::Tap(*session, col, row); }
    static int ColorAt(int col, int row) { return Mgr().At(col, row)->Color; }
    // The model an animal wears is the one of its colour.
    static void ExpectModel(int col, int row, int color) {
        AnimalView* v = Mgr().At(col, row);
        ASSERT_TRUE(v->go);
        EXPECT_EQ(v->go->name(), GetStringMgr::Instance().animalNameDic[static_cast<AnimalType>(color)] + "(Clone)")
            << "at " << col << ", " << row;
    }
    static std::vector<int> LaneFronts() {
        std::vector<int> fronts;
        for (auto& [lane, items] : FoodMgr::Instance().foodDic)
            if (!items.empty()) fronts.push_back(items.front()->color);
        return fronts;
    }

    TempDir dir;
    std::unique_ptr<PlaySession> session;
};

TEST_F(SwitchBooster, FirstTapPutsTheMarkerOnTheAnimalAndASecondTapOnItOnlyLetsGo) {
    Tap(0, 0);  // the hamster, standing behind the cat
    AnimalView* hamster = Mgr().At(0, 0);
    ASSERT_EQ(Mgr().switchCar.get(), hamster);
    engine::GameObject* marker = Mgr().switchIcon.get();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->name(), "SwitchIcon(Clone)");
    EXPECT_TRUE(marker->activeInHierarchy());
    EXPECT_EQ(marker->transform().parent(), hamster->Trans.get());
    EXPECT_EQ(marker->transform().localPosition(), Mgr().switchPos);
    EXPECT_EQ(marker->transform().localScale(), Mgr().switchScale);
    EXPECT_EQ(Stock(), 2) << "picking costs nothing";

    Tap(0, 0);
    EXPECT_EQ(Mgr().switchCar.get(), nullptr);
    EXPECT_EQ(Mgr().switchIcon.get(), nullptr);
    EXPECT_NE(marker->transform().parent(), hamster->Trans.get()) << "the marker went back to the pool";
    EXPECT_EQ(ColorAt(0, 0), kHamster);
    EXPECT_EQ(Stock(), 2);
    EXPECT_TRUE(Mgr().isOnProp) << "letting go does not end aiming";
    EXPECT_TRUE(Open("PropTipWindow"));

    Tap(1, 0);  // aiming goes on: another pick is a fresh selection
    EXPECT_EQ(Mgr().switchCar.get(), Mgr().At(1, 0));
    EXPECT_NE(Mgr().switchIcon.get(), nullptr);
}

TEST_F(SwitchBooster, SwapTradesTheColoursOnceAndTheFoodFollowsThem) {
    Tap(0, 1);  // the front cat
    Tap(1, 1);  // the front dog
    EXPECT_EQ(ColorAt(0, 1), kDog);
    EXPECT_EQ(ColorAt(1, 1), kCat);
    ExpectModel(0, 1, kDog);
    ExpectModel(1, 1, kCat);
    EXPECT_TRUE(Mgr().At(0, 1)->smokeFx && Mgr().At(0, 1)->smokeFx->isPlaying());
    EXPECT_TRUE(Mgr().At(1, 1)->smokeFx && Mgr().At(1, 1)->smokeFx->isPlaying());
    EXPECT_EQ(ColorAt(0, 0), kHamster) << "only the two picked animals change";
    EXPECT_EQ(ColorAt(1, 0), kCat);
    EXPECT_EQ(Stock(), 1) << "one switch is used, when it is applied";
    EXPECT_FALSE(Mgr().isOnProp);
    EXPECT_EQ(Mgr().switchIcon.get(), nullptr);
    session->Settle(5);
    EXPECT_FALSE(Open("PropTipWindow"));
    EXPECT_EQ(Stock(), 1);

    // Out of aiming, a tap walks the animal: the left one is a dog now and eats the dogs in front.
    Tap(0, 1);
    session->Settle(30);
    EXPECT_TRUE(Mgr().At(0, 1)->hasFly()) << "the new dog has eaten and left";
    EXPECT_EQ(LaneFronts(), (std::vector<int>{kCat, kCat, kCat}));
    EXPECT_EQ(Mgr().At(1, 1)->animalState(), AnimalState::CanMove) << "the new cat still stands";
    EXPECT_EQ(Stock(), 1);
}

TEST_F(SwitchBooster, LeavingAimingDropsTheSelectionAtNoCost) {
    Tap(0, 1);
    engine::GameObject* marker = Mgr().switchIcon.get();
    ASSERT_NE(marker, nullptr);
    session->PressKey("Escape");
    session->Settle(5);
    EXPECT_FALSE(Open("PropTipWindow"));
    EXPECT_FALSE(Mgr().isOnProp);
    EXPECT_EQ(Mgr().switchCar.get(), nullptr);
    EXPECT_EQ(Mgr().switchIcon.get(), nullptr);
    EXPECT_NE(marker->transform().parent(), Mgr().At(0, 1)->Trans.get());
    EXPECT_EQ(ColorAt(0, 1), kCat);
    EXPECT_EQ(Stock(), 2);

    Tap(1, 1);  // a tap now is an ordinary one: the dog walks out and eats
    session->Settle(30);
    EXPECT_TRUE(Mgr().At(1, 1)->hasFly());
    EXPECT_EQ(ColorAt(0, 1), kCat);
}

// The level lost and retried while a pick is up: the rebuilt board starts out of aiming, with no
// marker left over and the stock untouched.
TEST(SwitchBoosterRebuild, ARetryEndsAimingAndDropsThePick) {
    TempDir dir;
    std::unique_ptr<PlaySession> session;
    StartLevel11(WriteLossLayouts11(dir), session);
    if (::testing::Test::HasFatalFailure()) return;
    for (int c = 0; c < 5; ++c) Tap(*session, c, 3);
    PressSwitch();
    if (::testing::Test::HasFatalFailure()) return;
    AnimalMgr& mgr = AnimalMgr::Instance();
    Tap(*session, 0, 1);  // picks a cat still in its cell
    ASSERT_NE(mgr.switchIcon.get(), nullptr);
    session->Settle(30);
    ASSERT_TRUE(Open("FailWindow"));
    std::string error;
    ASSERT_TRUE(session->Click("FailWindow", "Root/btnRestart", error)) << error;
    session->Settle(30);
    EXPECT_EQ(LevelMgr::Instance().sceneType, SceneType::Level);
    EXPECT_FALSE(Open("PropTipWindow"));
    EXPECT_FALSE(mgr.isOnProp);
    EXPECT_EQ(mgr.switchCar.get(), nullptr);
    EXPECT_EQ(mgr.switchIcon.get(), nullptr);
    EXPECT_EQ(Stock(), 2);
    Tap(*session, 0, 3);  // an ordinary tap again: the front cat walks to a slot
    EXPECT_EQ(mgr.At(0, 3)->animalState(), AnimalState::Move);
    EXPECT_EQ(session->ErrorLines(), std::vector<std::string>{});
}

}  // namespace
