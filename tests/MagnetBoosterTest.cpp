// The magnet booster played through the real game: with an animal waiting it pulls the food of its
// colour from anywhere in the lanes, without one it sends the front-most movable animal out to be
// fed on arrival; and the failure window's continue runs the same magnet on the first waiting animal.
#include <gtest/gtest.h>

#include <fstream>

#include "Battle/AnimalMgr.h"
#include "Battle/FoodMgr.h"
#include "Battle/FoodView.h"
#include "Battle/LevelMgr.h"
#include "Boot/PlaySession.h"
#include "Frame/Send.h"
#include "BoosterTestSupport.h"
#include "LossLayouts.h"
#include "TestSupport.h"
#include "UI/WindowMgr.h"
#include "UI/Windows/BattleWindow.h"
#include "UI/Windows/BottomPanel.h"
#include "UI/Windows/BtnItem.h"
#include "UI/Windows/FailWindow.h"

namespace {

// Five copies of one level (the magnet opens at level 5, with four slots); `board` holds its size,
// cells and food.
std::filesystem::path WriteFive(const TempDir& dir, const std::string& board) {
    return WriteCopies(dir.path(), "magnet", 5, board + R"(, "t_c": [0, 0, 0], "o_tubes": [])");
}

constexpr int kCat = 0, kDog = 1, kHamster = 2;

// A three-by-two board: a dog and two hamsters at the back, a cat and two dogs in front. Three lanes
// of six rows; the three fish stand at lane 1 row 1 and at lanes 0 and 1 of row 5 (hidden, past the
// fifth row), every front item is a bone.
std::filesystem::path WritePullLayouts(const TempDir& dir) {
    return WriteFive(dir, R"("bx": 3, "b_t": [6, 7, 7, 5, 6, 6], "b_o": [0, 0, 0, 0, 0, 0],)"
                          R"( "t_t": [6, 6, 6,  7, 5, 7,  6, 6, 6,  7, 7, 7,  6, 6, 7,  5, 5, 6])");
}

BtnItem& Button() { return BoosterButton(PropType::Magnet); }
int Stock() { return BoosterStock(PropType::Magnet); }

void StartLevel5(const std::filesystem::path& layouts, std::unique_ptr<PlaySession>& session) {
    StartLevelWithBooster(layouts, 5, PropType::Magnet, 2, session);
}

AnimalMgr& Mgr() { return AnimalMgr::Instance(); }
FoodMgr& Food() { return FoodMgr::Instance(); }

std::vector<int> LaneColours(int lane) {
    std::vector<int> colours;
    for (FoodView* f : Food().foodDic[lane]) colours.push_back(f->color);
    return colours;
}

bool Listed(const std::vector<FoodView*>& list, const FoodView* f) {
    return std::find(list.begin(), list.end(), f) != list.end();
}

// Every lane is numbered from its front again, and every queued item stands in foodList.
void ExpectLanesNumbered() {
    size_t queued = 0;
    for (auto& [lane, items] : Food().foodDic)
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i]->indexZ, static_cast<int>(i)) << "lane " << lane;
            EXPECT_TRUE(Listed(Food().foodList, items[i])) << "lane " << lane << " row " << i;
            ++queued;
        }
    EXPECT_EQ(Food().foodList.size(), queued);
}

class MagnetBooster : public ::testing::Test {
protected:
    void SetUp() override {
        StartLevel5(WritePullLayouts(dir), session);
        if (HasFatalFailure()) return;
        for (int lane : {0, 1}) fish.push_back(Food().foodDic[lane][5]);
        fish.insert(fish.begin(), Food().foodDic[1][1]);  // the order they are taken in
        for (FoodView* f : fish) ASSERT_EQ(f->color, kCat);
        ASSERT_FALSE(fish[1]->go->activeSelf()) << "row 5 starts hidden";
    }
    void TearDown() override {
        if (session) {
            EXPECT_EQ(session->ErrorLines(), std::vector<std::string>{});
            ExpectBoardSound();
        }
    }
    // The three fish are in flight: out of every list, shown, each on its way to the cat.
    void ExpectFishFlying(AnimalView* cat) {
        for (size_t i = 0; i < fish.size(); ++i) {
            FoodView* f = fish[i];
            EXPECT_FALSE(Listed(Food().foodList, f)) << "fish " << i;
            EXPECT_FALSE(Listed(Food().foodOutList, f)) << "fish " << i;
            EXPECT_TRUE(f->go && f->go->activeSelf()) << "fish " << i;
            EXPECT_EQ(f->animalView.get(), cat) << "fish " << i;
            EXPECT_EQ(f->indexZ, 0) << "fish " << i;
        }
        EXPECT_EQ(cat->preManCount, 3);
        ExpectBoardSound();
        // The lanes closed up behind them.
        EXPECT_EQ(LaneColours(0), (std::vector<int>{kDog, kHamster, kDog, kHamster, kDog}));
        EXPECT_EQ(LaneColours(1), (std::vector<int>{kDog, kDog, kHamster, kDog}));
        EXPECT_EQ(LaneColours(2), (std::vector<int>{kDog, kHamster, kDog, kHamster, kHamster, kDog}));
        ExpectLanesNumbered();
    }
    // The cat has eaten its three and is on its way off the board; the slot is free again.
    void ExpectCatFedAndGone(AnimalView* cat) {
        for (int i = 0; i < 600 && cat->animalState() == AnimalState::Arrive; ++i) session->Step();
        ASSERT_EQ(cat->animalState(), AnimalState::Out);
        EXPECT_EQ(cat->manCount, 3);
        EXPECT_EQ(cat->manOffsetList, (std::vector<int>{0, 0, 0})) << "eaten as from lane 0";
        session->Settle(30);
        EXPECT_TRUE(Food().waitAnimalList.empty());
        EXPECT_NE(LevelMgr::Instance().BlockFullCheck(), nullptr);
        EXPECT_EQ(Food().foodList.size(), 15u);
        EXPECT_FALSE(Open("FailWindow"));
    }

    TempDir dir;
    std::unique_ptr<PlaySession> session;
    std::vector<FoodView*> fish;
};

TEST_F(MagnetBooster, PullsTheWaitingAnimalsFoodFromAnywhereInTheLanes) {
    Tap(*session, 0, 1);  // the cat walks to a slot and waits: every front item is a bone
    session->Settle(20);
    AnimalView* cat = Mgr().At(0, 1);
    ASSERT_EQ(cat->animalState(), AnimalState::Arrive);
    ASSERT_EQ(Food().FirstWaitAnimal(), cat);
    ASSERT_EQ(cat->preManCount, 0);

    const glm::vec3 hiddenAt = fish[1]->Trans->position();
    Button().btnClick->Click();
    EXPECT_EQ(Stock(), 1) << "the button takes one magnet";
    EXPECT_EQ(fish[1]->Trans->position(), hiddenAt) << "a hidden item rises from its place in the lane";
    ExpectFishFlying(cat);
    EXPECT_TRUE(Food().waitAnimalList.empty()) << "fully served, it waits for nothing";
    EXPECT_TRUE(Food().canRecoverCarList.empty()) << "food from no lane cannot be given back";
    ExpectCatFedAndGone(cat);
    EXPECT_EQ(Stock(), 1);
}

TEST_F(MagnetBooster, WithNobodyWaitingSendsTheFrontLeftAnimalOutToBeFedOnArrival) {
    Button().btnClick->Click();
    EXPECT_EQ(Stock(), 1);
    AnimalView* cat = Mgr().At(0, 1);
    EXPECT_EQ(cat->animalState(), AnimalState::MagnetMove);
    for (auto [c, r] : {std::pair{1, 1}, {2, 1}}) EXPECT_EQ(Mgr().At(c, r)->animalState(), AnimalState::CanMove);
    BlockInfo* slot = cat->blockInfo.get();
    ASSERT_NE(slot, nullptr);
    for (int i = 0; i < 600 && cat->animalState() == AnimalState::MagnetMove; ++i) session->Step();
    ASSERT_EQ(cat->animalState(), AnimalState::Arrive);
    ExpectFishFlying(cat);
    EXPECT_FALSE(slot->carArrive) << "a magnet arrival does not mark the slot arrived";
    EXPECT_TRUE(Food().waitAnimalList.empty()) << "it is never put on the waiting list";
    EXPECT_TRUE(Food().canRecoverCarList.empty());
    ExpectCatFedAndGone(cat);
    EXPECT_EQ(Stock(), 1);
}

// What a player sees of one animal: walked out, waiting in its slot, fed by the magnet and gone.
TEST_F(MagnetBooster, TheAnimalItFeedsGoesThroughItsStatesInTheOrderThePlayerSees) {
    AnimalView* cat = Mgr().At(0, 1);
    StateTrail walked{cat};
    walked.Note();
    Tap(*session, 0, 1);
    walked.StepWhile(*session, [&] { return cat->animalState() != AnimalState::Arrive; });
    session->Settle(20);
    Button().btnClick->Click();
    walked.StepWhile(*session, [&] { return !cat->cleared(); }, 900);
    EXPECT_EQ(walked.seen, (std::vector<AnimalState>{AnimalState::CanMove, AnimalState::Move, AnimalState::Arrive,
                                                     AnimalState::Out}));
    EXPECT_TRUE(cat->cleared());
}

// With nobody waiting: sent out by the magnet, fed on arrival and gone.
TEST_F(MagnetBooster, TheAnimalItSendsOutGoesThroughItsStatesInTheOrderThePlayerSees) {
    AnimalView* cat = Mgr().At(0, 1);
    StateTrail trail{cat};
    trail.Note();
    Button().btnClick->Click();
    trail.StepWhile(*session, [&] { return !cat->cleared(); }, 900);
    EXPECT_EQ(trail.seen, (std::vector<AnimalState>{AnimalState::CanMove, AnimalState::MagnetMove,
                                                    AnimalState::Arrive, AnimalState::Out}));
}

// The level is started again while the pulled fish are in the air: they are taken down with the
// board, nothing is fed afterwards and the new board is whole.
TEST_F(MagnetBooster, ARetryMidFlightTakesTheFlyingFoodDownWithTheBoard) {
    Tap(*session, 0, 1);
    session->Settle(20);
    Button().btnClick->Click();
    for (int i = 0; i < 5; ++i) session->Step();
    ASSERT_TRUE(fish[0]->moveTW && fish[0]->isOnMove) << "in the air";
    Send::SendMsg(SendType::OnGameStart);
    session->Settle(30);
    EXPECT_EQ(Food().foodList.size(), 18u);
    EXPECT_TRUE(Food().waitAnimalList.empty());
    for (auto* v : Mgr().animalList) EXPECT_EQ(v->manCount, 0);
    EXPECT_EQ(Mgr().At(0, 1)->animalState(), AnimalState::CanMove);
    EXPECT_EQ(Stock(), 1);
}

// Obstacles across the front: nobody waits, a slot is free and no animal can move. The magnet is
// spent and nothing on the board changes.
TEST(MagnetNoTarget, WithNobodyToFeedOrSendTheStockIsTakenAndNothingMoves) {
    TempDir dir;
    std::unique_ptr<PlaySession> session;
    StartLevel5(WriteFive(dir, R"("bx": 3, "b_t": [5, 6, 7, 3, 3, 3], "b_o": [0, 0, 0, 0, 0, 0],)"
                               R"( "t_t": [5, 6, 7, 5, 6, 7, 5, 6, 7])"),
                session);
    if (::testing::Test::HasFatalFailure()) return;
    std::vector<AnimalState> before;
    for (auto* v : Mgr().animalList) before.push_back(v->animalState());
    Button().btnClick->Click();
    EXPECT_EQ(Stock(), 1);
    session->Settle(5);
    std::vector<AnimalState> after;
    for (auto* v : Mgr().animalList) after.push_back(v->animalState());
    EXPECT_EQ(after, before);
    EXPECT_EQ(Food().foodList.size(), 9u);
    EXPECT_TRUE(Food().waitAnimalList.empty());
    EXPECT_NE(LevelMgr::Instance().BlockFullCheck(), nullptr);
    EXPECT_EQ(session->ErrorLines(), std::vector<std::string>{});
}

// A cat sent out by the magnet over lanes without a fish (only bones for the dogs behind the
// obstacles): it gets nothing, so it waits in its slot as any arrival does, counted by the failure
// check, instead of holding the slot unseen.
TEST(MagnetNoFood, ASentAnimalLeftHungryWaitsInItsSlotLikeAnyOther) {
    TempDir dir;
    std::unique_ptr<PlaySession> session;
    StartLevel5(WriteFive(dir, R"("bx": 3, "b_t": [6, 6, 6, 5, 3, 3], "b_o": [0, 0, 0, 0, 0, 0],)"
                               R"( "t_t": [6, 6, 6, 6, 6, 6, 6, 6, 6])"),
                session);
    if (::testing::Test::HasFatalFailure()) return;
    Button().btnClick->Click();
    AnimalView* cat = Mgr().At(0, 1);
    ASSERT_EQ(cat->animalState(), AnimalState::MagnetMove);
    session->Settle(20);
    ASSERT_EQ(cat->animalState(), AnimalState::Arrive);
    EXPECT_EQ(cat->preManCount, 0);
    EXPECT_EQ(Food().foodList.size(), 9u);
    EXPECT_EQ(Food().FirstWaitAnimal(), cat);
    ASSERT_NE(cat->blockInfo.get(), nullptr);
    EXPECT_TRUE(cat->blockInfo->carArrive);
    EXPECT_EQ(Stock(), 1);
    EXPECT_EQ(session->ErrorLines(), std::vector<std::string>{});
}

// A pig at the back (behind an empty cell) of a cat, a dog, a hamster and a monkey in front; the lanes hold pig food first, then a
// row of each front animal's food. With the four in the slots the level is lost; the continue feeds
// one of them, and the pig can then come out and open the queue for the rest.
std::filesystem::path WriteRescuable(const TempDir& dir) {
    return WriteFive(dir, R"("bx": 4, "b_t": [10, 0, 0, 0, 0, 0, 0, 0, 5, 6, 7, 8], "b_o": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0],)"
                          R"( "t_t": [10, 10, 10, 5, 5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8])");
}

// Every animal of the front row walks to a slot; the level is lost when the fail delay is over.
void LoseWithTheFrontRow(PlaySession& session) {
    for (int c = 0; c < 4; ++c) Tap(session, c, Mgr().Rows() - 1);
    for (int i = 0; i < 600 && !Open("FailWindow"); ++i) session.Step();
    ASSERT_TRUE(Open("FailWindow"));
}

TEST(MagnetContinue, AfterTheAdvertisementTheFirstWaitingAnimalIsFedAndTheLevelCanBeWon) {
    TempDir dir;
    std::unique_ptr<PlaySession> session;
    StartLevel5(WriteRescuable(dir), session);
    if (::testing::Test::HasFatalFailure()) return;
    LoseWithTheFrontRow(*session);
    if (::testing::Test::HasFatalFailure()) return;
    AnimalView* first = Food().FirstWaitAnimal();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(Food().waitAnimalList.size(), 4u);
    FailWindow::Instance()->SuccessAD();  // the advertisement was watched
    EXPECT_EQ(first->preManCount, 3);
    EXPECT_EQ(Food().waitAnimalList.size(), 3u);
    for (int i = 0; i < 600 && first->animalState() == AnimalState::Arrive; ++i) session->Step();
    EXPECT_EQ(first->animalState(), AnimalState::Out) << "fed, it leaves";
    session->Settle(30);
    EXPECT_FALSE(Open("FailWindow"));
    ASSERT_NE(LevelMgr::Instance().BlockFullCheck(), nullptr) << "its slot is free again";
    EXPECT_EQ(Stock(), 2) << "the continue is paid by the advertisement, not by the stock";
    Tap(*session, 0, 0);  // the pig comes out; its food is at the front, and the rest follow
    for (int i = 0; i < 1200 && !Open("SuccessWindow"); ++i) session->Step();
    EXPECT_TRUE(Open("SuccessWindow"));
    EXPECT_FALSE(Open("FailWindow"));
    EXPECT_TRUE(Food().foodList.empty());
    EXPECT_EQ(session->ErrorLines(), std::vector<std::string>{});
}

TEST(MagnetContinue, ABoardTheMagnetCannotHelpFailsAgainAfterTheDelay) {
    TempDir dir;
    std::unique_ptr<PlaySession> session;
    StartLevel5(WriteLossLayouts(dir, 5), session);  // cats over rabbits: nobody can eat
    if (::testing::Test::HasFatalFailure()) return;
    LoseWithTheFrontRow(*session);
    if (::testing::Test::HasFatalFailure()) return;
    FailWindow::Instance()->SuccessAD();
    session->Step();
    EXPECT_FALSE(Open("FailWindow")) << "play goes on for the fail delay";
    EXPECT_EQ(Food().foodList.size(), 6u) << "there is no fish to pull";
    for (int i = 0; i < 600 && !Open("FailWindow"); ++i) session->Step();
    EXPECT_TRUE(Open("FailWindow")) << "the failure countdown ran again and the window came back";
    EXPECT_EQ(session->ErrorLines(), std::vector<std::string>{});
}

}  // namespace
