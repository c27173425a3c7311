// Animals on the board: building, paths handed on as cells open, portals, walking to a slot,
// refusals and grey boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "Battle/AnimalMgr.h"
#include "Battle/ClickProxy.h"
#include "Battle/FoodMgr.h"
#include "Battle/LevelMgr.h"
#include "Battle/LevelViewMgr.h"
#include "Data/JsonMgr.h"
#include "Frame/Screens.h"
#include "Frame/Send.h"
#include "TestSupport.h"

namespace {

// Keeps the two arguments of each arrival message, the animal and a flag, in the order they came,
// so a test can check both the count and the contents.
struct ArriveRecorder {
    std::vector<std::pair<AnimalView*, bool>> got;
    void On(const Payload& p) { got.emplace_back(Arg<AnimalView*>(p, 0, "t"), Arg<bool>(p, 1, "t")); }
};

// Boots a new harness for each test and lets the test write its own small board. The managers are
// reached through their Instance() calls, so a board is changed by replacing the level data and
// asking them to build afresh, not by making new managers.
class AnimalTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<GameHarness>();
        game->Boot();
    }
    // Plays a layout as the current level.
    void Play(int bx, std::vector<int> cells, std::vector<int> grey = {}, std::vector<std::vector<int>> tubes = {},
              std::vector<int> food = {}) {
        // Cells run row by row from the back, bx to a row, so cell (c, r) is entry r * bx + c and
        // the last row is the front. With bx = 3, entry 4 is cell (1, 1). Food is read the same
        // way across three lanes, front row first.
        o_Levels l;
        l.bx = bx;
        l.b_t = std::move(cells);
        l.b_o = std::move(grey);
        l.t_c = {0, 0, 0};
        // Each inner list becomes the release queue of one tube; the four numbers before it are
        // left at zero.
        for (auto& t : tubes) l.o_tubes.push_back(Tube{0, 0, 0, 0, t});
        l.t_t = std::move(food);
        // The layout replaces level 1 in memory only. The rebuild below puts new views in the
        // cells, so tests that call Play again look their animals up again instead of keeping the
        // old pointers.
        JsonMgr::Instance()->levelDic[1] = l;
        AnimalMgr::Instance().FreshAnimal();
        FoodMgr::Instance().FreshFood();
    }
    AnimalView* At(int c, int r) { return AnimalMgr::Instance().At(c, r); }
    // Calls the click handler directly, with no screen position or ray involved. The cell must
    // hold a view, since the pointer is not checked.
    void Tap(int c, int r) { At(c, r)->OnClick(); }
    std::unique_ptr<GameHarness> game;
};

// Columns stand 1.5 apart around x = 0. Four columns put the middle two at -0.75 and 0.75, and
// three put the middle one at exactly 0, so both an even and an odd width are tried.
TEST_F(AnimalTest, TheBoardIsCentredWithTheFrontRowAbleToMove) {
    Play(4, {5, 6, 7, 8, 9, 10, 11, 5});
    auto& m = AnimalMgr::Instance();
    EXPECT_FLOAT_EQ(m.At(1, 0)->Trans->localPosition().x, -0.75f);
    EXPECT_FLOAT_EQ(m.At(2, 0)->Trans->localPosition().x, 0.75f);
    EXPECT_FLOAT_EQ(m.At(0, 1)->Trans->localPosition().z, -6.3f) << "the front row";
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(m.At(c, 1)->animalState(), AnimalState::CanMove);
        EXPECT_EQ(m.At(c, 0)->animalState(), AnimalState::Park);
    }
    Play(3, {5, 5, 5});
    EXPECT_FLOAT_EQ(m.At(1, 0)->Trans->localPosition().x, 0.0f);
}

// When (1, 2) leaves, the animal behind it gets a Mid offer, while column 0 files its offer under
// Left and column 2 under Right.
TEST_F(AnimalTest, LeavingHandsThePathBackAndToTheSides) {
    Play(3, {5, 5, 5, 5, 5, 5, 5, 5, 5});
    Tap(1, 2);
    EXPECT_EQ(At(1, 2)->animalState(), AnimalState::Move);
    AnimalView* behind = At(1, 1);
    EXPECT_EQ(behind->animalState(), AnimalState::CanMove);
    EXPECT_EQ(behind->curPathPriority, PathPriority::Mid);
    ASSERT_FALSE(behind->GetMoveList().empty());
    EXPECT_EQ(behind->GetMoveList().front(), At(1, 2)->startPos()) << "the path starts at the vacated cell";
    // Front-row neighbours store the side offers without giving up the board's road.
    EXPECT_EQ(At(0, 2)->curPathPriority, PathPriority::Mid);
    EXPECT_EQ(At(0, 2)->PathKeys(PathPriority::Left)->size(), 1u);
    EXPECT_EQ(At(2, 2)->PathKeys(PathPriority::Right)->size(), 1u);
    // An offer to a walking animal is ignored.
    size_t before = At(1, 2)->pathStrDic.size();
    // The offer is made by hand, because the animal is already in Move and the stored paths must
    // stay as they were.
    At(1, 2)->OnPreAnimalOut({glm::vec3(1)}, PathPriority::Mid);
    EXPECT_EQ(At(1, 2)->pathStrDic.size(), before);
}

// The cell (0, 1) first hears of a way out from its side, then from straight ahead. The later Mid
// offer has to replace the Left one both as the priority and as the path that would be walked,
// which is why the first point is checked too.
TEST_F(AnimalTest, AMidOfferBeatsALeftOne) {
    Play(3, {5, 5, 5, 5, 5, 5, 5, 5, 5});
    Tap(1, 2);
    Tap(1, 1);  // (0,1) is beside the cell (1,1) that opens: a Left offer
    AnimalView* side = At(0, 1);
    EXPECT_EQ(side->curPathPriority, PathPriority::Left);
    EXPECT_EQ(side->animalState(), AnimalState::CanMove);
    Tap(0, 2);  // the animal in front of it leaves: a Mid offer
    EXPECT_EQ(side->curPathPriority, PathPriority::Mid);
    EXPECT_EQ(side->GetMoveList().front(), At(0, 2)->startPos());
}

TEST_F(AnimalTest, OpenCellsPassOffersOn) {
    // 4 rows so three animals can leave before the slots are full.
    Play(3, {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5});
    // The front animal has to go first, as the one behind it has no path until then.
    Tap(0, 3);
    Tap(0, 2);  // (0,3) and (0,2) are open now
    AnimalView* far = At(0, 1);
    ASSERT_EQ(far->curPathPriority, PathPriority::Mid);
    far->PathInit();  // forget what it got so far
    far->pathStrDic.clear();
    // Back in Park with no stored paths, the animal can only reach CanMove again through a new
    // offer, so the check after the next tap cannot pass on what it was given earlier.
    far->ChangeAnimalState(AnimalState::Park);
    // The offer enters at (0, 3), which is empty, and has to travel through (0, 2) to reach (0,
    // 1).
    Tap(1, 3);  // beside the open region, far from (0,1)
    EXPECT_EQ(far->animalState(), AnimalState::CanMove) << "reached through the open cells";
}

// Code 4 in the back row is the portal, and the list {5, 6} is its queue. The label counts what is
// still inside, so it goes from 2 to 1 with the first release.
TEST_F(AnimalTest, APortalRefillsTheCellInFrontOfIt) {
    Play(3, {5, 4, 5, 5, 5, 5}, {}, {{5, 6}});  // releases a dog, then a hamster
    AnimalView* portal = At(1, 0);
    EXPECT_EQ(portal->carType, CarType::Portal);
    EXPECT_EQ(portal->txtPortal->text, "2");
    // Kept before the tap, because afterwards the same cell answers with the released animal and
    // the one walking away can no longer be found through At.
    AnimalView* leaver = At(1, 1);
    Tap(1, 1);
    AnimalView* released = At(1, 1);
    ASSERT_NE(released, leaver);
    EXPECT_EQ(released->Color, 1);
    EXPECT_EQ(released->animalState(), AnimalState::CanMove);
    EXPECT_EQ(released->curPathPriority, PathPriority::Mid);
    EXPECT_EQ(portal->txtPortal->text, "1");
    ASSERT_TRUE(portal->PortalFx);
    EXPECT_EQ(portal->PortalFx->playCount, 1) << "the portal puffs as it lets the dog out";
    // Both neighbours stand in the front row and can move by the board's own road, which is not
    // counted in pathStrDic. Zero therefore means that no side offer was stored.
    EXPECT_EQ(At(0, 1)->pathStrDic.size(), 0u) << "no side path through a cell the portal refills";
    EXPECT_EQ(At(2, 1)->pathStrDic.size(), 0u);
}

TEST_F(AnimalTest, ATappedAnimalWalksToAFreeSlotAndReportsItsArrival) {
    ArriveRecorder r;
    // Declared after the recorder, so what Listen returns is destroyed before the recorder it
    // points to.
    auto heardOnAnimalArrive = Send::Listen(SendType::OnAnimalArrive, &r, &ArriveRecorder::On);
    Play(3, {5, 6, 7, 8, 9, 10});
    AnimalView* a = At(2, 1);
    Tap(2, 1);
    BlockInfo* slot = a->blockInfo;
    ASSERT_NE(slot, nullptr);
    // The slot is claimed at the tap, before the walk begins, so that another tap does not choose
    // it. carArrive follows only when the animal gets there.
    EXPECT_TRUE(slot->isOnAim);
    game->engine().RunSeconds(3);
    EXPECT_EQ(a->animalState(), AnimalState::Arrive);
    EXPECT_TRUE(slot->carArrive);
    ASSERT_EQ(r.got.size(), 1u);
    EXPECT_EQ(r.got[0].first, a);
    EXPECT_FALSE(r.got[0].second) << "it walked, so the undo booster may give back what it eats";
    glm::vec3 slotPos = LevelViewMgr::Instance().GetBlockPos(slot);
    EXPECT_LT(glm::length(a->Trans->position() - slotPos), 0.2f);
}

// Two refusals are tried: a parked animal with no path, and a movable one with no slot. Both play
// the refusal and leave the state alone.
TEST_F(AnimalTest, TapsWithoutAWayOutOrAFreeSlotAreRefused) {
    Play(3, {5, 5, 5, 5, 5, 5});
    AnimalView* parked = At(0, 0);
    Tap(0, 0);
    EXPECT_TRUE(parked->isOnPlay());
    EXPECT_EQ(parked->angryFx->playCount, 1);
    EXPECT_TRUE(parked->isShaking());
    Tap(0, 0);
    EXPECT_EQ(parked->angryFx->playCount, 1) << "once per second";
    // Runs just past the one second during which a refused animal ignores further taps.
    game->engine().RunSeconds(1.1);
    EXPECT_FALSE(parked->isOnPlay());
    EXPECT_FALSE(parked->isShaking());
    EXPECT_EQ(parked->animalState(), AnimalState::Park);
    // Every open slot taken: the next tap is refused too.
    for (auto& b : LevelMgr::Instance().GetCurWorldInfo()->blockList) b->isOnAim = true;
    Tap(1, 1);
    EXPECT_EQ(At(1, 1)->animalState(), AnimalState::CanMove);
    EXPECT_TRUE(At(1, 1)->isOnPlay());
}

// The second list marks cells by the same index as the first, so entry 1 is cell (1, 0). Until a
// path reaches it the box is shown and the animal's own object is inactive; the tap on (1, 1)
// opens that path, which removes the box and wakes the object.
TEST_F(AnimalTest, GreyAnimalsHideUnderABoxUntilTheyCanMove) {
    Play(3, {5, 6, 7, 5, 5, 5}, {0, 1, 0, 0, 0, 0});
    AnimalView* grey = At(1, 0);
    ASSERT_NE(grey->greyCarGO, nullptr);
    EXPECT_FALSE(grey->go->activeSelf());
    Tap(1, 1);
    EXPECT_EQ(grey->animalState(), AnimalState::CanMove);
    EXPECT_EQ(grey->greyCarGO, nullptr);
    EXPECT_TRUE(grey->go->activeSelf());
}

TEST_F(AnimalTest, AReturningAnimalTakesBackThePathsThroughItsCell) {
    Play(3, {5, 5, 5, 5, 5, 5, 5, 5, 5});
    AnimalView* leaver = At(1, 2);
    Tap(1, 2);
    AnimalView* behind = At(1, 1);
    ASSERT_EQ(behind->animalState(), AnimalState::CanMove);
    // Tells the manager directly that the cell is occupied again, without taking the animal
    // through BackMove, so only the withdrawal of paths is under test.
    AnimalMgr::Instance().OnAnimalBack(leaver, 1, 2);
    EXPECT_EQ(behind->animalState(), AnimalState::Park) << "its only path started at the returning animal's cell";
    EXPECT_EQ(behind->curPathPriority, PathPriority::None);
}

// An obstacle can be in CanMove like an animal, so the state alone does not say whether a tap is
// taken; carType matters too. The front row is checked before the taps and the whole mix after
// them.
TEST_F(AnimalTest, ObstaclesAndPortalsTakeOfferedPathsButNoTaps) {
    // Back row: a portal, an obstacle and an animal, each behind an animal that leaves.
    Play(3, {4, 3, 5, 5, 5, 5}, {}, {{6}});
    for (int c = 0; c < 3; ++c) EXPECT_TRUE(At(c, 1)->TakesTap()) << "front-row animal " << c;
    EXPECT_FALSE(At(1, 0)->TakesTap()) << "a parked obstacle";
    for (int c = 0; c < 3; ++c) Tap(c, 1);
    struct Case { int col, row; CarType type; bool takesTap; };
    const Case cases[] = {
        {0, 0, CarType::Portal, false},
        {0, 1, CarType::Car, true},  // released by the portal into the cell its neighbour left
        {1, 0, CarType::Obstacle, false},
        {2, 0, CarType::Car, true},
    };
    for (const Case& k : cases) {
        AnimalView* v = At(k.col, k.row);
        ASSERT_NE(v, nullptr) << k.col << " " << k.row;
        EXPECT_EQ(v->carType, k.type) << k.col << " " << k.row;
        EXPECT_EQ(v->TakesTap(), k.takesTap) << k.col << " " << k.row << " in state " << enums::ToString(v->animalState());
    }
    EXPECT_EQ(At(1, 0)->animalState(), AnimalState::CanMove) << "the obstacle holds the path it was offered";
    EXPECT_EQ(At(1, 0)->clickProxy.get(), nullptr) << "and nothing on it receives a tap";
}

// A bare view with no object is enough here. The five points form two clusters, 0 to 0.15 and 1 to
// 1.1, and one point of each stays. Only the number left is checked, not which points they are.
TEST(AnimalPaths, PointsTooCloseToTheLastAreDropped) {
    AnimalView v(nullptr, 0, CarType::Car, 0, 0);
    *v.moveList = {glm::vec3(0), glm::vec3(0.1f, 0, 0), glm::vec3(0.15f, 0, 0), glm::vec3(1, 0, 0), glm::vec3(1.1f, 0, 0)};
    v.RemoveCloseNeighbors();
    EXPECT_EQ(v.moveList->size(), 2u);
}

// Code 0 is an empty cell, which goes straight to Out while the board is being built. With two of
// them first, cells are already out before the first animal exists, and that must not count as a
// cleared board.
TEST_F(AnimalTest, EmptyCellsBeforeTheAnimalsDoNotWinTheBoardWhileItIsBuilt) {
    Play(3, {0, 0, 5, 5, 5, 5});
    EXPECT_FALSE(AnimalMgr::Instance().won);
    EXPECT_EQ(At(0, 0)->animalState(), AnimalState::Out);
    EXPECT_TRUE(At(0, 0)->hasFly());
}

// Follows one animal from its cell to a slot and home again, checking after each step what it
// shows, what its slot records and what the animal behind it may do.
TEST_F(AnimalTest, EachStateShowsOnTheAnimalAndItsSlotAsItIsEntered) {
    Play(3, {5, 5, 5, 5, 5, 5});
    AnimalView* a = At(1, 1);
    AnimalView* behind = At(1, 0);
    ASSERT_TRUE(a->animalOutLine && a->foodTipGo && a->numGo && a->boxCol);
    struct Stage {
        const char* what;
        std::function<void()> act;
        AnimalState state;
        bool outline, foodTip, badge, tappable, slotAimed, slotArrived;
        AnimalState behindState;
    };
    // The rows run in order on the same board, each starting from where the one before ended, so
    // they cannot be reordered. The neighbour loses its path as soon as the animal is sent back,
    // not when it gets home.
    const Stage stages[] = {
        {"built in the front row", [] {}, AnimalState::CanMove, true, true, false, true, false, false, AnimalState::Park},
        {"tapped", [&] { Tap(1, 1); }, AnimalState::Move, true, false, false, false, true, false, AnimalState::CanMove},
        {"at its slot", [&] { game->engine().RunSeconds(3); }, AnimalState::Arrive, true, false, true, false, true, true,
         AnimalState::CanMove},
        {"sent back", [&] { a->ChangeAnimalState(AnimalState::BackMove); }, AnimalState::BackMove, true, false, false,
         false, false, false, AnimalState::Park},
        {"home again", [&] { game->engine().RunSeconds(3); }, AnimalState::CanMove, true, true, false, true, false,
         false, AnimalState::Park},
    };
    BlockInfo* slot = nullptr;
    for (const Stage& s : stages) {
        s.act();
        // Remembered from the first row in which the animal has a slot, so that the later rows
        // still look at that slot once the animal has left it. Before the tap there is none, and
        // the checks below read that as false.
        if (!slot) slot = a->blockInfo;
        EXPECT_EQ(a->animalState(), s.state) << s.what;
        EXPECT_EQ(a->animalOutLine->activeSelf(), s.outline) << s.what;
        EXPECT_EQ(a->foodTipGo->activeSelf(), s.foodTip) << s.what;
        EXPECT_EQ(a->numGo->activeSelf(), s.badge) << s.what;
        EXPECT_EQ(a->TakesTap(), s.tappable) << s.what;
        EXPECT_EQ(slot && slot->isOnAim, s.slotAimed) << s.what;
        EXPECT_EQ(slot && slot->carArrive, s.slotArrived) << s.what;
        EXPECT_EQ(behind->animalState(), s.behindState) << s.what << ": the path through its cell";
    }
    // Much tighter than the 0.2 allowed at a slot: coming home has to end on the cell's point
    // itself, not just close to it.
    EXPECT_LT(glm::length(a->Trans->position() - a->startPos()), 1e-4f) << "put back onto its home point";
}

// Out and BackMove are the two ways out of Arrive. The board is built again for each, and the slot
// is fetched before the change so that its flags can be read afterwards.
TEST_F(AnimalTest, LeavingTheSlotEitherWayFreesItAndHidesTheBadge) {
    for (AnimalState next : {AnimalState::Out, AnimalState::BackMove}) {
        Play(3, {5, 6, 7, 8, 9, 10});
        AnimalView* a = At(2, 1);
        Tap(2, 1);
        game->engine().RunSeconds(3);
        ASSERT_EQ(a->animalState(), AnimalState::Arrive);
        BlockInfo* slot = a->blockInfo;
        ASSERT_TRUE(slot && slot->carArrive && a->numGo->activeSelf());
        a->ChangeAnimalState(next);
        EXPECT_EQ(a->animalState(), next);
        EXPECT_FALSE(slot->isOnAim) << enums::ToString(next);
        EXPECT_FALSE(slot->carArrive) << enums::ToString(next);
        EXPECT_FALSE(a->numGo->activeSelf()) << enums::ToString(next);
    }
}

// Goes to Out by hand, without any meal, so only the walk away is tested. The animal's list has as
// many points as the shared road and the same last one, but its first point takes the animal's own
// x.
TEST_F(AnimalTest, AFullAnimalWalksTheRoadOffTheBoardAndIsGoneAtItsEnd) {
    Play(3, {5, 6, 7, 8, 9, 10});
    AnimalView* a = At(0, 1);
    Tap(0, 1);
    game->engine().RunSeconds(3);
    ASSERT_EQ(a->animalState(), AnimalState::Arrive);
    a->ChangeAnimalState(AnimalState::Out);
    const PointList* road = LevelViewMgr::Instance().GetOutPosList();
    ASSERT_TRUE(road && !road->empty());
    ASSERT_EQ(a->GetMoveList().size(), road->size());
    EXPECT_FLOAT_EQ(a->GetMoveList()[0].x, a->Trans->position().x) << "the road starts straight ahead of it";
    EXPECT_EQ(a->GetMoveList().back(), road->back());
    game->engine().RunSeconds(10);
    auto& live = AnimalMgr::Instance().animalList;
    EXPECT_EQ(std::find(live.begin(), live.end(), a), live.end());
    EXPECT_EQ(a->Trans.get(), nullptr) << "its object is back in the pool";
}

}  // namespace

namespace {

// Adds nothing to the fixture; it gives the food tests a suite name of their own while they keep
// Play and Tap.
class FoodTest : public AnimalTest {};

TEST_F(FoodTest, AnArrivingAnimalTakesTheMatchingFrontsOfTwoLanesAtOnce) {
    // Lanes: 0 = fish, fish; 1 = bone, fish; 2 = fish, bone.
    Play(3, {5, 5, 6, 5, 6, 5}, {}, {}, {5, 6, 5, 5, 5, 6});
    AnimalView* cat = At(0, 1);
    Tap(0, 1);
    game->engine().RunSeconds(2);
    ASSERT_EQ(cat->animalState(), AnimalState::Arrive);
    // Fronts fish (lane 0) and fish (lane 2) go at once, then lane 1's fish behind the bone waits.
    EXPECT_EQ(cat->preManCount, 3) << "after the first pass the next front fish (lane 0, row 1) matches too";
    // Three of the six foods are left: lane 1 still has its bone with the fish behind it, and lane
    // 2 the bone that moved to its front.
    EXPECT_EQ(FoodMgr::Instance().foodDic[0].size(), 0u);
    EXPECT_EQ(FoodMgr::Instance().foodDic[1].size(), 2u);
    EXPECT_EQ(FoodMgr::Instance().foodDic[2].size(), 1u);
}

// The dog takes all three bones, which brings a fish to the front of each lane. The first cat
// needs three and takes them all, so the second still has none.
TEST_F(FoodTest, EarlierArrivalsAreServedFirstWhenTheQueueMovesUp) {
    // Three lanes: bones in front, then fish. Two cats arrive first and wait; the dog's meal moves the
    // queue up, and the fish go to the cat that came first.
    Play(4, {5, 5, 5, 5, 5, 5, 6, 5}, {}, {}, {6, 6, 6, 5, 5, 5});
    AnimalView* first = At(0, 1);
    AnimalView* second = At(1, 1);
    AnimalView* dog = At(2, 1);
    Tap(0, 1);
    Tap(1, 1);
    game->engine().RunSeconds(2);
    EXPECT_EQ(first->preManCount, 0);
    EXPECT_EQ(FoodMgr::Instance().waitAnimalList.size(), 2u);
    Tap(2, 1);
    game->engine().RunSeconds(2);
    EXPECT_EQ(dog->preManCount, 3);
    EXPECT_EQ(first->preManCount, 3);
    EXPECT_EQ(second->preManCount, 0);
}

TEST_F(FoodTest, FullAnimalsEatWalkOffAndTheLastOneWinsTheLevel) {
    std::vector<std::string> screens;
    // Only the first callback is given, and it notes the window names instead of opening anything.
    Screens::Install({[&](const std::string& w) { screens.push_back(w); }, nullptr, nullptr, nullptr});
    Play(3, {5, 6, 7}, {}, {}, {5, 6, 7, 5, 6, 7, 5, 6, 7});
    for (int c = 0; c < 3; ++c) Tap(c, 0);
    // Stops as soon as the level is won, and gives up after 20 rounds of half a second, or ten
    // seconds.
    for (int i = 0; i < 20 && !AnimalMgr::Instance().won; ++i) game->engine().RunSeconds(0.5);
    EXPECT_TRUE(AnimalMgr::Instance().won);
    EXPECT_NE(std::find(screens.begin(), screens.end(), "SuccessWindow"), screens.end());
    EXPECT_TRUE(FoodMgr::Instance().foodOutList.empty());
    // The installed callback refers to the local list, so it is removed before the list goes. The
    // checks above are all EXPECTs, which do not leave the test early, so this line is reached
    // even when one fails.
    Screens::Install({});
}

// The delay may start only when the last free slot is taken and nobody can eat, so three arrivals
// are checked before the fourth.
TEST_F(FoodTest, ABlockedBoardFailsAfterTheDelayAndAMealRestartsIt) {
    struct Fail {
        int n = 0;
        void On(const Payload&) { ++n; }
    } fail;
    auto heardOnGameFail = Send::Listen(SendType::OnGameFail, &fail, &Fail::On);
    // Four cats fill the four slots; the queue holds only rabbits.
    Play(4, {5, 5, 5, 5, 5, 5, 5, 5}, {}, {}, {11, 11, 11});
    for (int c = 0; c < 3; ++c) Tap(c, 1);
    game->engine().RunSeconds(2);
    EXPECT_FALSE(FoodMgr::Instance().gameFailDelay.Running()) << "a free slot is left";
    Tap(3, 1);
    // Steps one at a time and stops on the step that arms the delay, so the times below are
    // measured from there.
    for (int i = 0; i < 300 && !FoodMgr::Instance().gameFailDelay.Running(); ++i) game->engine().Step();
    ASSERT_TRUE(FoodMgr::Instance().gameFailDelay.Running()) << "the last arrival arms the delay";
    game->engine().RunSeconds(1.0);
    // Sent by hand, since nothing on this board can be eaten. One second before it and one after
    // make 2.0 s, past the 1.5 s of the first start, yet no failure may come; 0.6 s more makes 1.6
    // s since the restart, and then exactly one does.
    Send::SendMsg(SendType::OnAnimalEat);  // a meal restarts the 1.5 s
    game->engine().RunSeconds(1.0);
    EXPECT_EQ(fail.n, 0);
    game->engine().RunSeconds(0.6);
    EXPECT_EQ(fail.n, 1);
}

}  // namespace
