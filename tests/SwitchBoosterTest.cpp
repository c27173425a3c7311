// The switch booster played through the real game: taps on the board while aiming select an animal
// (the marker goes on it), a second tap on it lets it go, a tap on another swaps their colours; the
// booster is paid for only by the swap, and the food then goes by the new colours.
#include <gtest/gtest.h>

#include <fstream>

#include "Battle/AnimalMgr.h"
#include "Battle/FoodMgr.h"
#include "Battle/FoodView.h"
#include "Boot/PlaySession.h"
#include "Data/GetStringMgr.h"
#include "TestSupport.h"
#include "UI/WindowMgr.h"
#include "UI/Windows/BattleWindow.h"
#include "UI/Windows/BottomPanel.h"
#include "UI/Windows/BtnItem.h"

namespace {

// Eleven copies (the switch opens at level 11) of a three-by-two board: a hamster behind a cat on the
// left, a cat behind a dog in the middle, an open column on the right; three lanes whose fronts are
// dogs, then cats, then hamsters.
std::filesystem::path WriteSwitchLayouts(const TempDir& dir) {
    const std::string level =
        R"({"level": {"takeLevel": "", "o_levels": [{"s_level_id": "switch", "bx": 3, "b_t": [7, 5, 0, 5, 6, 0],)"
        R"( "b_o": [0, 0, 0, 0, 0, 0], "t_t": [6, 6, 6, 5, 5, 5, 5, 5, 5, 7, 7, 7], "t_c": [0, 0, 0], "o_tubes": []}]}})";
    std::string list;
    for (int n = 1; n <= 11; ++n) list += (n > 1 ? ",\n" : "") + level;
    auto file = dir / "switch.layout.json";
    std::ofstream(file) << R"({"o_tutorial_levels": [], "o_list": [)" << list << "]}\n";
    return file;
}

constexpr int kCat = 0, kDog = 1, kHamster = 2;

class SwitchBooster : public ::testing::Test {
protected:
    void SetUp() override {
        PlayOptions o;
        o.fresh = true;
        o.level = 11;
        o.skipGuides = true;
        o.layouts = WriteSwitchLayouts(dir);
        std::string error;
        session = PlaySession::Boot(o, error);
        ASSERT_TRUE(session) << error;
        ASSERT_TRUE(session->Click("MainWindow", "Root/BG/Start/btnStart", error)) << error;
        session->Settle(5);
        ASSERT_TRUE(Open("BattleWindow"));
        Button().btnInfo->SetPropNum(2);
        Button().btnClick->Click();
        ASSERT_TRUE(Open("PropTipWindow"));
        ASSERT_TRUE(Mgr().isOnProp);
    }

    void TearDown() override {
        if (session) EXPECT_EQ(session->ErrorLines(), std::vector<std::string>{});
    }

    static AnimalMgr& Mgr() { return AnimalMgr::Instance(); }
    static bool Open(const char* w) { return WindowMgr::Instance().IsOpen(w); }
    static BtnItem& Button() {
        for (auto& b : BattleWindow::Instance()->bottomPanel->btnList)
            if (b->btnInfo->propType == PropType::Switch) return *b;
        throw std::runtime_error("no switch button");
    }
    static int Stock() { return Button().btnInfo->PropNum(); }
    void Tap(int col, int row) {
        std::string error;
        ASSERT_TRUE(session->TapCell(col, row, error)) << error;
        session->Step();
    }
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

}  // namespace
