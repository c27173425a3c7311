// The undo booster played through the real game: the latest hungry animal gives back what it ate to
// the fronts of the lanes it came from and walks home, the paths its absence opened are withdrawn,
// and the board plays on as if it had never left.
#include <gtest/gtest.h>

#include "Battle/AnimalMgr.h"
#include "Battle/BoardRules.h"
#include "Battle/FoodMgr.h"
#include "Battle/FoodView.h"
#include "Battle/LevelMgr.h"
#include "Boot/PlaySession.h"
#include "BoosterTestSupport.h"
#include "LossLayouts.h"
#include "TestSupport.h"
#include "UI/Windows/QuibMsgTipWindow.h"

namespace {

constexpr int kCat = 0, kDog = 1, kHamster = 2;

// A three-by-two board: a dog and two hamsters at the back, a cat and two dogs in front. Three lanes
// of six rows: fish at the fronts of lanes 0 and 1 and a bone at lane 2's, a row of hamster food
// behind them, and the last fish at lane 2 of row 2.
const std::vector<std::vector<int>> kLanes = {
    {kCat, kHamster, kDog, kDog, kHamster, kDog},
    {kCat, kHamster, kDog, kHamster, kDog, kDog},
    {kDog, kHamster, kCat, kDog, kHamster, kDog},
};

std::filesystem::path WriteUndoLayouts(const TempDir& dir) {
    return WriteCopies(dir.path(), "undo", 8,
                       R"("bx": 3, "b_t": [6, 7, 7, 5, 6, 6], "b_o": [0, 0, 0, 0, 0, 0],)"
                       R"( "t_t": [5, 5, 6,  7, 7, 7,  6, 6, 5,  6, 7, 6,  7, 6, 7,  6, 6, 6],)"
                       R"( "t_c": [0, 0, 0], "o_tubes": [])");
}

AnimalMgr& Mgr() { return AnimalMgr::Instance(); }
FoodMgr& Food() { return FoodMgr::Instance(); }
BtnItem& Button() { return BoosterButton(PropType::Recover); }
int Stock() { return BoosterStock(PropType::Recover); }

std::vector<int> LaneColours(int lane) {
    std::vector<int> colours;
    for (FoodView* f : Food().foodDic[lane]) colours.push_back(f->color);
    return colours;
}

// Steps until the animal has eaten `count` items and nothing more is on its way to it.
void EatUntil(PlaySession& session, AnimalView* a, int count) {
    for (int i = 0; i < 600 && !(a->manCount == count && a->preManCount == count); ++i) session.Step();
    ASSERT_EQ(a->manCount, count);
    ASSERT_EQ(a->preManCount, count);
}

// Every queued item stands in its lane's place for its row, numbered from the front.
void ExpectQueueInPlace() {
    size_t queued = 0;
    for (auto& [lane, items] : Food().foodDic)
        for (size_t i = 0; i < items.size(); ++i) {
            FoodView* f = items[i];
            EXPECT_EQ(f->indexZ, static_cast<int>(i)) << "lane " << lane;
            EXPECT_FALSE(f->isOnMove) << "lane " << lane << " row " << i;
            if (f->Trans) {
                EXPECT_LT(glm::length(f->Trans->position() - Food().FoodPlace(lane, static_cast<int>(i))), 0.11f)
                    << "lane " << lane << " row " << i;
            }
            ++queued;
        }
    EXPECT_EQ(Food().foodList.size(), queued);
}

class UndoBooster : public ::testing::Test {
protected:
    void SetUp() override {
        StartLevelWithBooster(WriteUndoLayouts(dir), 8, PropType::Recover, 2, session);
        if (HasFatalFailure()) return;
        for (int lane = 0; lane < 3; ++lane) ASSERT_EQ(LaneColours(lane), kLanes[static_cast<size_t>(lane)]);
    }
    void TearDown() override {
        if (session) {
            EXPECT_EQ(session->ErrorLines(), std::vector<std::string>{});
            ExpectBoardSound();
        }
    }
    TempDir dir;
    std::unique_ptr<PlaySession> session;
};

TEST_F(UndoBooster, GivesTheFoodBackToItsLanesAndWalksTheAnimalHome) {
    AnimalView* cat = Mgr().At(0, 1);
    AnimalView* behind = Mgr().At(0, 0);
    const glm::vec3 home = cat->startPos();
    ASSERT_EQ(behind->animalState(), AnimalState::Park);
    Tap(*session, 0, 1);
    EXPECT_EQ(behind->animalState(), AnimalState::CanMove) << "the cat's open cell is its way out";
    EatUntil(*session, cat, 2);  // the fish of lanes 0 and 1; the third fish is far down lane 2
    if (HasFatalFailure()) return;
    ASSERT_EQ(cat->animalState(), AnimalState::Arrive);
    BlockInfo* slot = cat->blockInfo.get();
    ASSERT_TRUE(slot && slot->carArrive);
    std::vector<int> eaten = cat->manOffsetList;
    std::sort(eaten.begin(), eaten.end());
    ASSERT_EQ(eaten, (std::vector<int>{0, 1}));
    ASSERT_TRUE(Food().CanRecoverCheck());

    Button().btnClick->Click();
    EXPECT_EQ(Stock(), 1) << "the button takes one undo";
    EXPECT_EQ(cat->animalState(), AnimalState::BackMove);
    EXPECT_TRUE(Food().waitAnimalList.empty());
    EXPECT_TRUE(Food().canRecoverCarList.empty());
    EXPECT_FALSE(slot->carArrive || slot->isOnAim) << "its slot is free at once";
    EXPECT_EQ(cat->manCount, 0);
    EXPECT_FALSE(cat->numGo->activeSelf());
    // The two fish stand at the fronts of their lanes again, the rest one row further back: the
    // queue is as it was before the cat walked out.
    for (int lane = 0; lane < 3; ++lane) EXPECT_EQ(LaneColours(lane), kLanes[static_cast<size_t>(lane)]) << "lane " << lane;
    EXPECT_EQ(behind->animalState(), AnimalState::Park) << "the path through the cat's cell is withdrawn";
    ExpectBoardSound();
    session->Step(10);  // the food on its way back to the lanes, the cat on its way home
    ExpectBoardSound();

    for (int i = 0; i < 600 && cat->animalState() == AnimalState::BackMove; ++i) session->Step();
    EXPECT_EQ(cat->animalState(), AnimalState::CanMove) << "home in the front row, it can walk out again";
    EXPECT_LT(glm::length(cat->Trans->position() - home), 0.01f);
    EXPECT_EQ(cat->Trans->localScale(), glm::vec3(1.0f));
    session->Settle(30);
    ExpectQueueInPlace();
    EXPECT_EQ(behind->animalState(), AnimalState::Park);
    EXPECT_TRUE(Food().waitAnimalList.empty());

    // The board plays on: the cat walks out and eats its two fish again.
    Tap(*session, 0, 1);
    EatUntil(*session, cat, 2);
    EXPECT_EQ(Stock(), 1);
}

// What a player sees of one animal sent back: out to its slot, eating, home again with its way out,
// and out once more.
TEST_F(UndoBooster, TheAnimalSentBackGoesThroughItsStatesInTheOrderThePlayerSees) {
    AnimalView* cat = Mgr().At(0, 1);
    StateTrail trail{cat};
    trail.Note();
    Tap(*session, 0, 1);
    trail.StepWhile(*session, [&] { return !(cat->manCount == 2 && cat->preManCount == 2); });
    Button().btnClick->Click();
    trail.StepWhile(*session, [&] { return cat->animalState() == AnimalState::BackMove; });
    session->Settle(30);
    Tap(*session, 0, 1);
    trail.StepWhile(*session, [&] { return cat->animalState() != AnimalState::Arrive; });
    EXPECT_EQ(trail.seen, (std::vector<AnimalState>{AnimalState::CanMove, AnimalState::Move, AnimalState::Arrive,
                                                    AnimalState::BackMove, AnimalState::CanMove, AnimalState::Move,
                                                    AnimalState::Arrive}));
}

TEST_F(UndoBooster, SendsBackTheLatestHungryAnimalFirst) {
    AnimalView* cat = Mgr().At(0, 1);
    AnimalView* dog = Mgr().At(1, 1);
    Tap(*session, 0, 1);
    EatUntil(*session, cat, 2);
    if (HasFatalFailure()) return;
    Tap(*session, 1, 1);  // the dog eats the bone at lane 2's front and waits for two more
    EatUntil(*session, dog, 1);
    if (HasFatalFailure()) return;
    ASSERT_EQ(dog->animalState(), AnimalState::Arrive);

    Button().btnClick->Click();
    EXPECT_EQ(dog->animalState(), AnimalState::BackMove) << "the dog arrived last";
    EXPECT_EQ(cat->animalState(), AnimalState::Arrive);
    EXPECT_EQ(LaneColours(2), kLanes[2]);
    Button().btnClick->Click();
    EXPECT_EQ(cat->animalState(), AnimalState::BackMove);
    EXPECT_EQ(Stock(), 0);
    session->Settle(60);
    for (int lane = 0; lane < 3; ++lane) EXPECT_EQ(LaneColours(lane), kLanes[static_cast<size_t>(lane)]) << "lane " << lane;
    ExpectQueueInPlace();
    for (AnimalView* a : {cat, dog}) EXPECT_EQ(a->animalState(), AnimalState::CanMove);
}

// No animal the undo can send back: the button shows "No Target" and keeps its stock.
TEST_F(UndoBooster, WithoutATargetTheTipShowsAndNothingIsSpent) {
    struct Case {
        const char* when;
        void (*before)(PlaySession&);
    };
    // Only the first case starts on a fresh board; each later one plays on from the one before.
    const Case cases[] = {
        {"before any animal has arrived", [](PlaySession&) {}},
        {"while its food is still on the way",
         [](PlaySession& s) {
             Tap(s, 0, 1);
             AnimalView* cat = Mgr().At(0, 1);
             for (int i = 0; i < 600 && cat->animalState() != AnimalState::Arrive; ++i) s.Step();
             ASSERT_EQ(cat->preManCount, 2);
             ASSERT_LT(cat->manCount, 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        c.before(*session);
        if (HasFatalFailure()) return;
        EXPECT_FALSE(Food().CanRecoverCheck());
        Button().btnClick->Click();
        EXPECT_EQ(Stock(), 2);
        EXPECT_TRUE(Open("QuibMsgTipWindow"));
        EXPECT_EQ(QuibMsgTipWindow::Instance()->txtTitle->text, "No Target");
        for (AnimalView* a : Mgr().animalList) EXPECT_NE(a->animalState(), AnimalState::BackMove);
    }
}

// A portal at the back of the middle column lets a dog out into the cell the front dog left; undo
// sends the front dog home, and on its way it takes its cell back: the released dog shrinks away and
// the portal counts it as not let out yet.
TEST(UndoPortal, TheAnimalWalkingHomeTakesItsCellBackFromThePortals) {
    TempDir dir;
    std::unique_ptr<PlaySession> session;
    StartLevelWithBooster(WriteCopies(dir.path(), "undo-portal", 8,
                                      R"("bx": 3, "b_t": [6, 4, 7, 5, 6, 6], "b_o": [0, 0, 0, 0, 0, 0],)"
                                      R"( "t_t": [5, 5, 6,  7, 7, 7,  6, 6, 5,  6, 7, 6,  7, 6, 7,  6, 6, 6,  6, 6, 6],)"
                                      R"( "t_c": [0, 0, 0], "o_tubes": [{"tube_colors": [5, 6]}])"),
                          8, PropType::Recover, 1, session);
    if (::testing::Test::HasFatalFailure()) return;
    AnimalView* portal = Mgr().At(1, 0);
    AnimalView* dog = Mgr().At(1, 1);
    ASSERT_EQ(portal->carType, CarType::Portal);
    Tap(*session, 1, 1);
    AnimalView* released = Mgr().At(1, 1);
    ASSERT_NE(released, dog) << "the portal put its first dog into the open cell";
    EXPECT_EQ(portal->curPortalAnimalNum, 1);
    EatUntil(*session, dog, 1);  // the bone at lane 2's front; hamster food behind it
    if (::testing::Test::HasFatalFailure()) return;

    Button().btnClick->Click();
    ASSERT_EQ(dog->animalState(), AnimalState::BackMove);
    for (int i = 0; i < 600 && dog->animalState() == AnimalState::BackMove; ++i) {
        session->Step();
        ASSERT_EQ(BoardFaults(), std::vector<std::string>{}) << "step " << i;
    }
    session->Settle(10);
    EXPECT_EQ(Mgr().At(1, 1), dog) << "the cell is the front dog's again";
    EXPECT_TRUE(released->cleared()) << "the released dog went back into the portal";
    EXPECT_EQ(portal->curPortalAnimalNum, 0);
    EXPECT_EQ(portal->txtPortal->text, "2");
    EXPECT_EQ(dog->animalState(), AnimalState::CanMove);
    ExpectBoardSound();
    EXPECT_EQ(session->ErrorLines(), std::vector<std::string>{});
}

// Four cats over lanes of rabbits fill the slots and nobody can eat: undo during the fail delay
// sends the last one home, its slot is free, and the level is not lost.
TEST(UndoRescue, DuringTheFailDelayItFreesASlotAndTheLossIsCalledOff) {
    TempDir dir;
    std::unique_ptr<PlaySession> session;
    StartLevelWithBooster(WriteLossLayouts(dir, 8), 8, PropType::Recover, 1, session);
    if (::testing::Test::HasFatalFailure()) return;
    AnimalView* last = nullptr;
    for (int c = 0; c < 4; ++c) {
        Tap(*session, c, Mgr().Rows() - 1);
        last = Mgr().At(c, Mgr().Rows() - 1);
    }
    for (int i = 0; i < 600 && !Food().gameFailDelay.Running(); ++i) session->Step();
    ASSERT_TRUE(Food().gameFailDelay.Running()) << "the slots are full and nobody eats";
    ASSERT_EQ(LevelMgr::Instance().BlockFullCheck(), nullptr);

    Button().btnClick->Click();
    EXPECT_EQ(last->animalState(), AnimalState::BackMove);
    EXPECT_NE(LevelMgr::Instance().BlockFullCheck(), nullptr);
    EXPECT_EQ(Food().foodList.size(), 6u) << "it had eaten nothing, so nothing comes back";
    for (int i = 0; i < 300; ++i) session->Step();
    EXPECT_FALSE(Open("FailWindow"));
    EXPECT_EQ(last->animalState(), AnimalState::CanMove);
    EXPECT_EQ(BoosterStock(PropType::Recover), 0);
    EXPECT_EQ(session->ErrorLines(), std::vector<std::string>{});
}

}  // namespace
