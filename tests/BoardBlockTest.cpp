// Board taps under open windows. The UI in front takes a tap that lands on a window's graphics; a tap
// that gets past them (beside a panel, through a mask that takes no taps, as the test content's mask)
// reaches the board's tap receiver, and there the window manager's rule decides: a window that holds
// play ignores it; the level screen, the currency bar, a toast and the booster's aiming banner
// (aiming is done by tapping the board) let it through.
#include <gtest/gtest.h>

#include <functional>

#include "Battle/AnimalMgr.h"
#include "Battle/ClickProxy.h"
#include "Battle/LevelMgr.h"
#include "Battle/WorldInfo.h"
#include "Frame/LocalSave.h"
#include "TestSupport.h"
#include "UI/Windows/BattleWindow.h"
#include "UI/KeyRouter.h"
#include "UI/Windows/GuideWindow.h"
#include "UI/Windows/MainWindow.h"
#include "UI/Windows/QuibMsgTipWindow.h"
#include "UI/WindowMgr.h"
#include "engine/Camera.h"

namespace {

struct BlockCase {
    const char* name;
    std::function<void()> open;  // opens the window over the level
    bool tapActs;
};

void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }

AnimalView* AMovableAnimal() {
    for (auto* v : AnimalMgr::Instance().animalList)
        if (v->animalState() == AnimalState::CanMove) return v;
    return nullptr;
}

void OpenByName(const char* name) { WindowMgr::Instance().OpenWindow(name); }

class BoardUnderWindow : public ::testing::TestWithParam<BlockCase> {};

TEST_P(BoardUnderWindow, TapReachesTheBoardOnlyWhenTheWindowLetsItThrough) {
    GameHarness game;
    LocalSave::SetInt("LEVEL", 14);
    game.Boot();
    MainWindow::Instance()->btnStart->Click();
    game.engine().RunSeconds(2);
    // Level 14's guides (the spring's, claimed, then the board's own) out of the way.
    for (int i = 0; i < 4 && WindowMgr::Instance().IsOpen("GuideWindow"); ++i) {
        KeyRouter::Back();
        game.engine().RunSeconds(1);
    }
    ASSERT_FALSE(WindowMgr::Instance().IsOpen("GuideWindow"));
    ASSERT_TRUE(WindowMgr::Instance().IsOpen("BattleWindow"));
    GetParam().open();
    game.engine().RunSeconds(1);  // opening animations done
    AnimalView* target = AMovableAnimal();
    ASSERT_NE(target, nullptr);
    // Counts the taps that reach the animal's tap receiver, and passes them on.
    auto* proxy = target->Trans->gameObject().GetComponent<ClickProxy>();
    ASSERT_NE(proxy, nullptr);
    int reached = 0;
    proxy->clickAction = [&reached, inner = proxy->clickAction] {
        ++reached;
        if (inner) inner();
    };
    const bool aiming = AnimalMgr::Instance().isOnProp;  // an aimed tap may end aiming
    proxy->OnTap();  // what the tap dispatcher calls when the camera ray hits the animal
    EXPECT_EQ(reached, GetParam().tapActs ? 1 : 0);
    if (!GetParam().tapActs) {
        EXPECT_EQ(target->animalState(), AnimalState::CanMove);
    }
    if (GetParam().tapActs && !aiming) {
        EXPECT_EQ(target->animalState(), AnimalState::Move) << "the tapped animal walks out";
    }
}

void Aim(PropType type) {
    for (auto& b : BattleWindow::Instance()->bottomPanel->btnList)
        if (b->btnInfo->propType == type) {
            b->btnInfo->SetPropNum(1);
            b->btnClick->Click();
        }
    ASSERT_TRUE(WindowMgr::Instance().IsOpen("PropTipWindow"));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, BoardUnderWindow,
    ::testing::Values(BlockCase{"LevelScreenAlone", [] {}, true},
                      BlockCase{"SwitchAiming", [] { Aim(PropType::Switch); }, true},
                      BlockCase{"SpringAiming", [] { Aim(PropType::Spring); }, true},
                      BlockCase{"Toast", [] { QuibMsgTipWindow::Instance()->ShowTip("No Target"); }, true},
                      BlockCase{"Settings", [] { OpenByName("SettingWindow"); }, false},
                      BlockCase{"Guide", [] { GuideWindow::Instance()->SetData(GuideAnimType::Switch); }, false},
                      BlockCase{"BoosterShop", [] { OpenByName("PropWindow"); }, false},
                      BlockCase{"Success", [] { OpenByName("SuccessWindow"); }, false},
                      BlockCase{"Fail", [] { OpenByName("FailWindow"); }, false},
                      BlockCase{"OutOfHearts", [] { OpenByName("OutLivesWindow"); }, false}),
    [](const ::testing::TestParamInfo<BlockCase>& i) { return std::string(i.param.name); });

// Through the real input path: pointer events, the UI first, then the camera ray.
TEST(BoardUnderGuide, TheFirstGuideHoldsTheBoardUntilItIsRead) {
    GameHarness game;
    game.Boot();
    engine::Camera::ScreenSize() = {750, 1334};
    ASSERT_TRUE(WindowMgr::Instance().IsOpen("GuideWindow"));
    AnimalView* front = AnimalMgr::Instance().At(0, AnimalMgr::Instance().Rows() - 1);
    ASSERT_NE(front, nullptr);
    glm::vec3 p = engine::Camera::Main()->WorldToScreenPoint(front->Trans->position() + glm::vec3(0, 0.5f, 0));
    auto tap = [&] {
        float h = engine::Camera::ScreenSize().y;
        game.engine().input().Push(engine::PointerEvent{0, engine::PointerPhase::Down, {p.x, h - p.y}});
        game.engine().input().Push(engine::PointerEvent{0, engine::PointerPhase::Up, {p.x, h - p.y}});
        game.engine().Step();
    };
    tap();
    EXPECT_EQ(front->animalState(), AnimalState::CanMove) << "the tap under the guide does nothing";
    GuideWindow::Instance()->btnGuide->Click();
    tap();
    EXPECT_EQ(front->animalState(), AnimalState::Move);
}

}  // namespace
