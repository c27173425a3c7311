// The rules every board keeps (Battle/BoardRules.h): a sound board passes, and a board broken in
// each way the rules name is reported in words.
#include <gtest/gtest.h>

#include "Battle/AnimalMgr.h"
#include "Battle/BoardRules.h"
#include "Battle/FoodMgr.h"
#include "Battle/FoodView.h"
#include "Battle/LevelMgr.h"
#include "BoosterTestSupport.h"
#include "TestSupport.h"

namespace {

AnimalMgr& Mgr() { return AnimalMgr::Instance(); }

// Three by two with a portal at the back of the middle column that lets out a dog and a hamster;
// food for every animal, those of the portal included.
std::filesystem::path WriteBoard(const TempDir& dir) {
    return WriteCopies(dir.path(), "rules", 8,
                       R"("bx": 3, "b_t": [6, 4, 7, 5, 6, 6], "b_o": [0, 0, 0, 0, 0, 0],)"
                       R"( "t_t": [5, 5, 6,  7, 7, 7,  6, 6, 5,  6, 7, 6,  7, 6, 7,  6, 6, 6,  6, 6, 6],)"
                       R"( "t_c": [0, 0, 0], "o_tubes": [{"tube_colors": [5, 6]}])");
}

bool Mentions(const std::vector<std::string>& faults, const std::string& words) {
    for (auto& f : faults)
        if (f.find(words) != std::string::npos) return true;
    return false;
}

class BoardRules : public ::testing::Test {
protected:
    void SetUp() override {
        StartLevelWithBooster(WriteBoard(dir), 8, PropType::Recover, 0, session);
        if (HasFatalFailure()) return;
        ASSERT_EQ(Mgr().At(1, 0)->carType, CarType::Portal);
        ASSERT_EQ(BoardFaults(), std::vector<std::string>{}) << "the board as built keeps the rules";
    }
    void Tap(int col, int row) {
        std::string error;
        ASSERT_TRUE(session->TapCell(col, row, error)) << error;
        session->Step();
    }
    TempDir dir;
    std::unique_ptr<PlaySession> session;
};

TEST_F(BoardRules, PlayKeepsThemThroughWalksMealsAndAPortalRelease) {
    for (auto [c, r] : {std::pair{0, 1}, {1, 1}}) {
        Tap(c, r);
        for (int i = 0; i < 90; ++i) {
            session->Step();
            ASSERT_EQ(BoardFaults(), std::vector<std::string>{}) << "step " << i << " after the tap on " << c << "," << r;
        }
    }
    EXPECT_EQ(Mgr().At(1, 0)->curPortalAnimalNum, 1) << "the portal let its dog out";
}

TEST_F(BoardRules, FoodGoneUneatenIsNamed) {
    Tap(0, 1);
    session->Settle(10);
    ASSERT_EQ(Mgr().At(0, 1)->animalState(), AnimalState::Arrive);
    FoodMgr::Instance().foodDic[2].back()->ClearData();  // the last bone of lane 2, gone uneaten
    EXPECT_TRUE(Mentions(BoardFaults(), "colour 1: 11 items left for 12 still to be eaten"))
        << ::testing::PrintToString(BoardFaults());
}

TEST_F(BoardRules, SlotsHeldTwiceOrByNobodyAreNamed) {
    Tap(0, 1);
    Tap(2, 1);
    AnimalView* cat = Mgr().At(0, 1);
    AnimalView* dog = Mgr().At(2, 1);
    ASSERT_EQ(dog->animalState(), AnimalState::Move);
    BlockInfo* dogSlot = dog->blockInfo.get();
    dog->blockInfo = cat->blockInfo;  // two animals in one slot, and the dog's slot held by nobody
    auto faults = BoardFaults();
    EXPECT_TRUE(Mentions(faults, "the animals of cells 0,1 and 2,1 hold one slot")) << ::testing::PrintToString(faults);
    EXPECT_TRUE(Mentions(faults, "a slot is marked taken and nobody holds it"));
    dog->blockInfo = dogSlot;
    EXPECT_EQ(BoardFaults(), std::vector<std::string>{});
    dogSlot->carArrive = true;  // arrived before it got there
    EXPECT_TRUE(Mentions(BoardFaults(), "a slot counts as arrived while its animal (cell 2,1) is Move"));
    dogSlot->carArrive = false;
}

}  // namespace
