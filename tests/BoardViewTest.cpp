// The board's scenery: the world object, its slots and roads, the floor of each level, the guide hand.
#include <gtest/gtest.h>

#include "Battle/LevelMgr.h"
#include "Battle/LevelViewMgr.h"
#include "Data/JsonMgr.h"
#include "Frame/Send.h"
#include "TestSupport.h"

namespace {

// Boots the game afresh for each test and reads the current world's view after a level change or a
// guide message. Setting a level through LevelMgr updates the same view object at once, so a view
// pointer fetched after Boot stays good for the whole test. Floors and guide hands are engine
// objects that get switched off when replaced, which is why the tests can still ask an old one
// whether it is active.
TEST(BoardView, TheWorldCarriesSlotsRoadsAndTheLevelsFloor) {
    GameHarness game;
    game.Boot();
    auto* view = LevelViewMgr::Instance().curWorldView.get();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->blockList.size(), 5u);
    EXPECT_EQ(view->moveList.size(), 2u);
    EXPECT_EQ(view->outList.size(), 2u);
    ASSERT_NE(view->levelGO, nullptr);
    EXPECT_EQ(view->levelGO->name(), "3x2_3(Clone)") << "level 1's shape";
    // Four slots open at level 1; the fifth shows its lock until level 10.
    EXPECT_FALSE(view->blockList[0]->lockTF->gameObject().activeSelf());
    EXPECT_TRUE(view->blockList[4]->lockTF->gameObject().activeSelf());
    LevelMgr::Instance().SetLevel(10);
    EXPECT_FALSE(view->blockList[4]->lockTF->gameObject().activeSelf());
    auto* slot = LevelMgr::Instance().GetCurWorldInfo()->blockList[2].get();
    EXPECT_EQ(LevelViewMgr::Instance().GetBlockPos(slot), view->blockList[2]->Trans->position());
    // A slot that belongs to no world has no view to take a position from, so the lookup answers
    // with the zero vector.
    BlockInfo stray(nullptr, nullptr);
    EXPECT_EQ(LevelViewMgr::Instance().GetBlockPos(&stray), glm::vec3(0.0f));
}

TEST(BoardView, EqualShapesReuseTheParkedFloorAndMissingLayoutsLeaveNone) {
    GameHarness game;
    game.Boot();
    auto* view = LevelViewMgr::Instance().curWorldView.get();
    // Levels 5 and 6 share the shape 4x4_3.
    LevelMgr::Instance().SetLevel(5);
    // Kept as a pointer because a second copy of the floor would carry the same name; comparing
    // addresses shows that it is the same object.
    engine::GameObject* floor5 = view->levelGO;
    LevelMgr::Instance().SetLevel(6);
    EXPECT_EQ(view->levelGO, floor5);
    EXPECT_EQ(view->levelGO->name(), "4x4_3(Clone)");
    LevelMgr::Instance().SetLevel(999);
    // With no layout for level 999 the view holds no floor, while the old object lives on switched
    // off.
    EXPECT_EQ(view->levelGO, nullptr);
    EXPECT_FALSE(floor5->activeSelf());
}

TEST(BoardView, ASecondGuideHandParksTheFirst) {
    GameHarness game;
    game.Boot();
    auto* view = LevelViewMgr::Instance().curWorldView.get();
    Send::SendMsg(SendType::ShowGuideAnim, GuideAnimType::AnimalClick);
    engine::GameObject* first = view->guideGO;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "AnimalClickGuide(Clone)");
    EXPECT_EQ(first->transform().localPosition(), glm::vec3(100, 100, 100));
    Send::SendMsg(SendType::ShowGuideAnim, GuideAnimType::Magnet);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(view->guideGO->name(), "MagnetGuide(Clone)");
    Send::SendMsg(SendType::HideGuideAnim);
    EXPECT_EQ(view->guideGO, nullptr);
}

}  // namespace
