// The spring booster played through the real game: while aiming, a tap on an animal standing in its
// cell bounces it off a spring into a free slot, where it is fed like any other; its cell opens behind
// it, and the booster is paid for once, when it is applied. Without a free slot the tap is refused.
#include <gtest/gtest.h>

#include <fstream>

#include "Battle/AnimalMgr.h"
#include "Battle/FoodMgr.h"
#include "Battle/LevelMgr.h"
#include "Boot/PlaySession.h"
#include "BoosterTestSupport.h"
#include "TestSupport.h"
#include "Frame/ObjectPool.h"
#include "UI/SpringDemonstration.h"
#include "UI/WindowMgr.h"
#include "UI/Windows/BattleWindow.h"
#include "UI/Windows/BottomPanel.h"
#include "UI/Windows/BtnItem.h"

namespace {

// A layout file of fourteen copies of one level (the spring opens at level 14); `board` holds its
// size, cells, food and portals.
std::filesystem::path WriteFourteen(const TempDir& dir, const std::string& board) {
    return WriteCopies(dir.path(), "spring", 14, board);
}

// Three by two: a hamster buried between two cats behind a row of three dogs; three lanes whose
// fronts are hamsters, then three rows of dogs and two of cats.
constexpr const char* kBuried =
    R"("bx": 3, "b_t": [5, 7, 5, 6, 6, 6], "b_o": [0, 0, 0, 0, 0, 0],)"
    R"( "t_t": [7, 7, 7, 6, 6, 6, 6, 6, 6, 6, 6, 6, 5, 5, 5, 5, 5, 5], "t_c": [0, 0, 0], "o_tubes": [])";

// Three by three: a portal (two dogs to give) behind a buried hamster in the middle column; the
// hamster's food at the lane fronts, then the bones of the five dogs and the fish of the four cats.
constexpr const char* kPortal =
    R"("bx": 3, "b_t": [5, 4, 5, 6, 7, 6, 5, 6, 5], "b_o": [0, 0, 0, 0, 0, 0, 0, 0, 0],)"
    R"( "t_t": [7, 7, 7,  6, 6, 6,  6, 6, 6,  6, 6, 6,  6, 6, 6,  6, 6, 6,  5, 5, 5,  5, 5, 5,  5, 5, 5,  5, 5, 5],)"
    R"( "t_c": [0, 0, 0], "o_tubes": [{"tube_colors": [5, 5]}])";

constexpr int kHamster = 2, kDog = 1;

BtnItem& Button() { return BoosterButton(PropType::Spring); }
int Stock() { return BoosterStock(PropType::Spring); }

class SpringBooster : public ::testing::Test {
protected:
    // Level 14 of the board started with two springs in stock, and the spring button pressed.
    void Start(const char* board) {
        StartLevelWithBooster(WriteFourteen(dir, board), 14, PropType::Spring, 2, session);
        if (HasFatalFailure()) return;
        Button().btnClick->Click();
        ASSERT_TRUE(Open("PropTipWindow"));
        ASSERT_TRUE(Mgr().isOnProp);
    }
    void TearDown() override {
        if (session) {
            EXPECT_EQ(session->ErrorLines(), std::vector<std::string>{});
            if (checkRules) ExpectBoardSound();
        }
    }

    static AnimalMgr& Mgr() { return AnimalMgr::Instance(); }
    void Tap(int col, int row) {
        std::string error;
        ASSERT_TRUE(session->TapCell(col, row, error)) << error;
        session->Step();
    }
    // Where the animals of a cell stand, in the world.
    static glm::vec3 CellPos(int col, int row) {
        return Mgr().animal->gameObject().transform().position() + Mgr().CellLocalPos(col, row);
    }
    static bool PathThrough(AnimalView* v, const glm::vec3& p) {
        for (const glm::vec3& q : v->GetMoveList())
            if (glm::length(q - p) < 1e-4f) return true;
        return false;
    }
    static int FreeSlots() {
        int n = 0;
        for (auto& b : LevelMgr::Instance().GetCurWorldInfo()->blockList) n += b->hasUnlock && !b->isOnAim;
        return n;
    }

    TempDir dir;
    std::unique_ptr<PlaySession> session;
    bool checkRules = true;
};

TEST_F(SpringBooster, ABuriedAnimalFliesToASlotIsFedAndItsCellOpensForTheNextLeaver) {
    Start(kBuried);
    if (HasFatalFailure()) return;
    AnimalView* hamster = Mgr().At(1, 0);
    ASSERT_EQ(hamster->animalState(), AnimalState::Park) << "the hamster has no way out";
    const glm::vec3 home = hamster->Trans->position();
    const int free = FreeSlots();

    Tap(1, 0);
    EXPECT_EQ(hamster->animalState(), AnimalState::Fly);
    EXPECT_TRUE(hamster->isBalloon());
    EXPECT_TRUE(hamster->hasFly()) << "its cell is open at once";
    EXPECT_EQ(FreeSlots(), free - 1) << "the slot is its own from the start of the flight";
    EXPECT_EQ(Stock(), 1) << "one spring is used, when it is applied";
    EXPECT_FALSE(Mgr().isOnProp);
    engine::GameObject* spring = hamster->spring.get();
    ASSERT_NE(spring, nullptr);
    EXPECT_EQ(spring->name(), "spring(Clone)");
    EXPECT_TRUE(spring->activeInHierarchy());
    EXPECT_LT(glm::length(spring->transform().position() - home), 1e-4f) << "the spring stays in the cell";

    session->Step(20);  // mid-flight: up in the air, turning over
    ASSERT_EQ(hamster->animalState(), AnimalState::Fly);
    ExpectBoardSound();
    EXPECT_GT(hamster->Trans->position().y, home.y + 1.5f);
    EXPECT_GT(std::abs(hamster->Trans->position().z - home.z), 0.5f);
    EXPECT_EQ(Mgr().At(0, 0)->animalState(), AnimalState::Park) << "a buried animal offers no way";
    EXPECT_EQ(Mgr().At(2, 0)->animalState(), AnimalState::Park);

    session->Step(40);  // landed: it waits in its slot, and the spring is gone a second after the jump
    EXPECT_EQ(hamster->animalState(), AnimalState::Arrive);
    ASSERT_TRUE(hamster->blockInfo);
    EXPECT_TRUE(hamster->blockInfo->carArrive);
    EXPECT_EQ(hamster->spring.get(), nullptr);
    EXPECT_FALSE(spring->activeInHierarchy()) << "the spring went back to the pool";
    EXPECT_FALSE(hamster->CanRecoverCheck()) << "a sprung animal is never sent back";

    session->Settle(30);
    EXPECT_TRUE(hamster->cleared()) << "fed its three hamster items and walked off";
    EXPECT_EQ(Stock(), 1);
    EXPECT_EQ(Mgr().At(0, 0)->animalState(), AnimalState::Park) << "nobody has passed through the cell yet";

    Tap(1, 1);  // the dog in front of the open cell leaves, and its way spreads through that cell
    EXPECT_EQ(Mgr().At(0, 0)->animalState(), AnimalState::CanMove);
    EXPECT_EQ(Mgr().At(2, 0)->animalState(), AnimalState::CanMove);
    EXPECT_TRUE(PathThrough(Mgr().At(0, 0), CellPos(1, 0))) << "the way starts at the sprung animal's cell";
    EXPECT_TRUE(PathThrough(Mgr().At(2, 0), CellPos(1, 0)));

    for (auto [c, r] : {std::pair{0, 1}, std::pair{2, 1}}) Tap(c, r);
    session->Settle(30);
    for (auto [c, r] : {std::pair{0, 0}, std::pair{2, 0}}) Tap(c, r);
    session->Settle(30);
    EXPECT_TRUE(Mgr().won);
    EXPECT_TRUE(Open("SuccessWindow"));
    EXPECT_EQ(Stock(), 1);
}

// A front-row dog that could walk out anyway is sprung: its own way out goes to the hamster behind
// it at once, through its cell, as when it walks.
// What a player sees of a buried animal the spring takes: stuck, in the air, in its slot, gone.
TEST_F(SpringBooster, TheSprungAnimalGoesThroughItsStatesInTheOrderThePlayerSees) {
    Start(kBuried);
    if (HasFatalFailure()) return;
    AnimalView* hamster = Mgr().At(1, 0);
    StateTrail trail{hamster};
    trail.Note();
    Tap(1, 0);
    trail.StepWhile(*session, [&] { return !hamster->cleared(); }, 900);
    EXPECT_EQ(trail.seen, (std::vector<AnimalState>{AnimalState::Park, AnimalState::Fly, AnimalState::Arrive,
                                                    AnimalState::Out}));
    EXPECT_TRUE(hamster->cleared());
}

TEST_F(SpringBooster, AnAnimalThatCanMoveHandsItsWayToTheOneBehind) {
    Start(kBuried);
    if (HasFatalFailure()) return;
    AnimalView* dog = Mgr().At(1, 1);
    AnimalView* hamster = Mgr().At(1, 0);
    ASSERT_EQ(dog->animalState(), AnimalState::CanMove);
    ASSERT_EQ(hamster->animalState(), AnimalState::Park);
    const glm::vec3 cell = dog->Trans->position();
    Tap(1, 1);
    EXPECT_EQ(dog->animalState(), AnimalState::Fly);
    EXPECT_EQ(hamster->animalState(), AnimalState::CanMove) << "the dog's way out is the hamster's now";
    EXPECT_TRUE(PathThrough(hamster, cell));
    EXPECT_EQ(Stock(), 1);
    session->Step(60);
    EXPECT_EQ(dog->animalState(), AnimalState::Arrive) << "it lands in its slot and waits for bones";
    Tap(1, 0);
    EXPECT_EQ(hamster->animalState(), AnimalState::Move) << "the hamster walks out through the open cell";
}

TEST_F(SpringBooster, APortalBehindTheSprungAnimalReleasesIntoItsCell) {
    Start(kPortal);
    if (HasFatalFailure()) return;
    AnimalView* hamster = Mgr().At(1, 1);
    AnimalView* portal = Mgr().At(1, 0);
    ASSERT_EQ(hamster->Color, kHamster);
    ASSERT_EQ(portal->carType, CarType::Portal);
    Tap(1, 1);
    EXPECT_EQ(hamster->animalState(), AnimalState::Fly);
    AnimalView* released = Mgr().At(1, 1);
    ASSERT_NE(released, hamster) << "the portal has put its next animal into the cell";
    EXPECT_EQ(released->carType, CarType::Car);
    EXPECT_EQ(released->Color, kDog);
    EXPECT_EQ(released->animalState(), AnimalState::Park) << "it stands buried as the hamster did";
    EXPECT_EQ(portal->curPortalAnimalNum, 1);
    EXPECT_EQ(portal->txtPortal ? portal->txtPortal->text : "1", "1");
    session->Settle(10);
    EXPECT_TRUE(hamster->cleared()) << "it landed, ate the hamster items and left";
    EXPECT_EQ(released->animalState(), AnimalState::Park);
    EXPECT_EQ(Stock(), 1);
}

TEST_F(SpringBooster, WithoutAFreeSlotTheTapIsRefusedAndAimingGoesOn) {
    Start(kBuried);
    if (HasFatalFailure()) return;
    // Every slot is taken after the banner opened, as walkers take theirs. They are taken by hand,
    // with no walkers to hold them, so the board's rules are not asked of this board.
    checkRules = false;
    for (auto& b : LevelMgr::Instance().GetCurWorldInfo()->blockList) b->isOnAim = true;
    AnimalView* hamster = Mgr().At(1, 0);
    Tap(1, 0);
    EXPECT_EQ(hamster->animalState(), AnimalState::Park);
    EXPECT_FALSE(hamster->hasFly());
    EXPECT_EQ(hamster->spring.get(), nullptr);
    EXPECT_TRUE(hamster->isOnPlay()) << "the same refusal as a blocked tap";
    EXPECT_TRUE(hamster->isShaking());
    EXPECT_EQ(Stock(), 2) << "nothing is paid";
    EXPECT_TRUE(Mgr().isOnProp);
    EXPECT_TRUE(Open("PropTipWindow"));

    for (auto& b : LevelMgr::Instance().GetCurWorldInfo()->blockList)
        if (b->hasUnlock) {
            b->isOnAim = false;  // a slot frees up
            break;
        }
    Tap(1, 0);
    EXPECT_EQ(hamster->animalState(), AnimalState::Fly) << "aiming went on: the next tap springs it";
    EXPECT_EQ(Stock(), 1);
}

// The spring guide's demonstration, driven only by its clip's events: at the spring event the animal
// turns over and flies 5 forward; at the recover event it stands where it started, facing the slots;
// the clip loops, so it plays again.
TEST(SpringDemonstrationGuide, TheGuidesEventsFlyTheAnimalAndPutItBack) {
    GameHarness game;
    game.Boot();
    engine::GameObject* guide = ObjectPool::Instance().Get("Guide", "BalloonGuide", nullptr, false);
    ASSERT_NE(guide, nullptr);
    guide->transform().SetPosition({100, 100, 100});
    guide->SetActive(true);
    engine::GameObject* demoObject = guide->Find("SpringDemo");
    ASSERT_NE(demoObject, nullptr);
    auto* demo = demoObject->GetComponent<SpringDemonstration>();
    ASSERT_NE(demo, nullptr);
    game.Step();
    const glm::vec3 start = demoObject->transform().position();
    EXPECT_EQ(demo->startPos, start);
    EXPECT_EQ(demo->targetPos, start + glm::vec3(0, 0, -5));
    ASSERT_TRUE(demo->aniEvent) << "it listens to the events of its own clip";
    for (int loop = 0; loop < 2; ++loop) {
        SCOPED_TRACE(loop);
        game.engine().RunSeconds(0.6 + 0.375);  // the spring event, then half the flight
        glm::vec3 mid = demoObject->transform().position();
        EXPECT_GT(mid.y, start.y + 1.5f) << "up on its arc";
        EXPECT_LT(mid.z, start.z - 1.0f);
        EXPECT_GT(std::abs(demoObject->transform().eulerAngles().x), 20.0f) << "turning over";
        game.engine().RunSeconds(0.5);
        EXPECT_LT(glm::length(demoObject->transform().position() - demo->targetPos), 0.05f) << "landed 5 ahead";
        game.engine().RunSeconds(2.4 - 0.6 - 0.375 - 0.5);  // past the recover event: the clip starts again
        EXPECT_LT(glm::length(demoObject->transform().position() - start), 1e-4f);
        glm::vec3 e = demoObject->transform().eulerAngles();
        EXPECT_NEAR(std::abs(e.y), 180.0f, 0.01f);
        EXPECT_NEAR(e.x, 0.0f, 0.01f);
    }
}

}  // namespace
