// Taps through the real input path: the top-most UI graphic first, else the board through the camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Battle/AnimalMgr.h"
#include "TestSupport.h"
#include "UI/Windows/GuideWindow.h"
#include "UI/QuibGraphicRaycaster.h"
#include "UI/TapRouter.h"
#include "UI/UIRootTwoD.h"
#include "engine/Camera.h"
#include "engine/UI.h"

namespace {

engine::Button* MakeButton(engine::Engine& eng, engine::GameObject* layer, const char* name, int* clicks, bool target = true) {
    auto* o = eng.world().CreateObject(name, layer);
    o->AddComponent<engine::RectTransform>()->size = {200, 200};
    o->AddComponent<engine::Image>()->raycastTarget = target;
    auto* b = o->AddComponent<engine::Button>();
    b->AddListener([clicks] { ++*clicks; });
    return b;
}

void TapAt(engine::Engine& eng, glm::vec2 screen) {
    float h = engine::Camera::ScreenSize().y;
    eng.input().Push(engine::PointerEvent{0, engine::PointerPhase::Down, {screen.x, h - screen.y}});
    eng.input().Push(engine::PointerEvent{0, engine::PointerPhase::Up, {screen.x, h - screen.y}});
    eng.Step();
}

TEST(Taps, OnlyTheTopMostGraphicOfALayerIsHit) {
    GameHarness game;
    game.Boot();
    engine::Camera::ScreenSize() = {750, 1334};
    auto* layer = &UIRootTwoD::Current()->modalCanvas->gameObject();
    int below = 0, above = 0, glass = 0;
    MakeButton(game.engine(), layer, "Below", &below);
    MakeButton(game.engine(), layer, "Above", &above);
    MakeButton(game.engine(), layer, "Glass", &glass, false);  // drawn last but takes no taps
    TapAt(game.engine(), {375, 667});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    EXPECT_EQ(glass, 0);
    TapAt(game.engine(), {10, 10});  // outside every rectangle: the board's turn, and nothing there
    EXPECT_EQ(above, 1);
}

// Each layer reports its own top-most graphic and the layer drawn last wins; a layer without a
// caster takes no taps, and a pointer off the window reaches nothing.
TEST(Taps, EachLayerReportsOneHitAndTheTopLayerWins) {
    GameHarness game;
    game.Boot();
    engine::Camera::ScreenSize() = {750, 1334};
    auto* root = UIRootTwoD::Current();
    int normal = 0, modal = 0;
    MakeButton(game.engine(), &root->normalCanvas->gameObject(), "Under", &normal);
    MakeButton(game.engine(), &root->modalCanvas->gameObject(), "Over", &modal);
    auto hits = QuibGraphicRaycaster::RaycastAll({375, 667});
    ASSERT_EQ(hits.size(), 2u) << "one hit per layer, not the stack";
    EXPECT_EQ(hits[0].graphic->gameObject().name(), "Over");
    EXPECT_EQ(hits[1].graphic->gameObject().name(), "Under");
    EXPECT_GT(hits[0].sortingOrder, hits[1].sortingOrder);
    TapAt(game.engine(), {375, 667});
    EXPECT_EQ(modal, 1);
    EXPECT_EQ(normal, 0);

    EXPECT_TRUE(QuibGraphicRaycaster::RaycastAll({-5, 667}).empty()) << "left of the window";
    EXPECT_TRUE(QuibGraphicRaycaster::RaycastAll({375, 1400}).empty()) << "above the window";

    root->modalCanvas->gameObject().GetComponent<QuibGraphicRaycaster>()->SetEnabled(false);
    TapAt(game.engine(), {375, 667});
    EXPECT_EQ(modal, 1) << "a layer whose caster is off takes no taps";
    EXPECT_EQ(normal, 1) << "and the layer below it gets them";
}

// A layer of the world's UI (as the park's) is hit through its camera: only while that camera is on,
// and under every screen layer, in the same query as the screens.
TEST(Taps, AWorldLayerIsHitThroughItsCameraUnderTheScreenLayers) {
    GameHarness game;
    game.Boot();
    engine::Camera::ScreenSize() = {750, 1334};
    auto& world = game.engine().world();
    auto* cam = world.CreateObject("LayerCamera")->AddComponent<engine::Camera>();
    auto* layer = world.CreateObject("WorldLayer");
    layer->AddComponent<QuibGraphicRaycaster>()->TargetCamera = cam;
    int inWorld = 0, over = 0;
    MakeButton(game.engine(), layer, "InTheWorld", &inWorld);
    auto names = [] {
        std::vector<std::string> out;
        for (auto& h : QuibGraphicRaycaster::RaycastAll({375, 667})) out.push_back(h.graphic->gameObject().name());
        return out;
    };
    auto hits = QuibGraphicRaycaster::RaycastAll({375, 667});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.back().graphic->gameObject().name(), "InTheWorld");
    EXPECT_TRUE(hits.back().throughCamera);
    for (size_t i = 0; i + 1 < hits.size(); ++i) EXPECT_FALSE(hits[i].throughCamera) << "the screens' layers first";

    MakeButton(game.engine(), &UIRootTwoD::Current()->tipCanvas->gameObject(), "Over", &over);
    auto withScreen = names();
    ASSERT_GE(withScreen.size(), 2u);
    EXPECT_EQ(withScreen.front(), "Over") << "a screen's graphic covers the world's";
    TapAt(game.engine(), {375, 667});
    EXPECT_EQ(over, 1);
    EXPECT_EQ(inWorld, 0);

    cam->SetEnabled(false);
    auto off = names();
    EXPECT_EQ(std::count(off.begin(), off.end(), "InTheWorld"), 0) << "its camera is off: nothing of it is seen";
    cam->SetEnabled(true);
    EXPECT_EQ(names().back(), "InTheWorld");

    // A layer that names a camera the scene does not have takes no taps (and says so once).
    auto* lost = world.CreateObject("LostLayer");
    auto* caster = lost->AddComponent<QuibGraphicRaycaster>();
    caster->cameraPath = "NoSuchCamera";
    int lostClicks = 0;
    MakeButton(game.engine(), lost, "Lost", &lostClicks);
    auto withLost = names();
    EXPECT_EQ(std::count(withLost.begin(), withLost.end(), "Lost"), 0);
}

TEST(Taps, ATapOnAnAnimalGoesThroughTheCameraRay) {
    GameHarness game;
    game.Boot();
    engine::Camera::ScreenSize() = {750, 1334};
    // The first level opens with its guide, which holds the board until it is read.
    ASSERT_TRUE(WindowMgr::Instance().IsOpen("GuideWindow"));
    GuideWindow::Instance()->btnGuide->Click();
    auto* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    AnimalView* front = AnimalMgr::Instance().At(0, AnimalMgr::Instance().Rows() - 1);
    ASSERT_NE(front, nullptr);
    glm::vec3 p = camera->WorldToScreenPoint(front->Trans->position() + glm::vec3(0, 0.5f, 0));
    TapAt(game.engine(), {p.x, p.y});
    EXPECT_EQ(front->animalState(), AnimalState::Move);
    // A drag is not a tap.
    AnimalView* other = AnimalMgr::Instance().At(1, AnimalMgr::Instance().Rows() - 1);
    glm::vec3 q = camera->WorldToScreenPoint(other->Trans->position() + glm::vec3(0, 0.5f, 0));
    float h = engine::Camera::ScreenSize().y;
    game.engine().input().Push(engine::PointerEvent{0, engine::PointerPhase::Down, {q.x, h - q.y}});
    game.engine().input().Push(engine::PointerEvent{0, engine::PointerPhase::Up, {q.x + 80, h - q.y}});
    game.engine().Step();
    EXPECT_EQ(other->animalState(), AnimalState::CanMove);
}

}  // namespace

namespace {

TEST(CameraMath, ScreenAndWorldPointsRoundTrip) {
    engine::Engine eng;
    engine::Camera::ScreenSize() = {750, 1334};
    auto* o = eng.world().CreateObject("Cam");
    o->transform().SetLocalPosition({1, 10, -12});
    o->transform().SetLocalEulerAngles({50, 10, 0});
    auto* cam = o->AddComponent<engine::Camera>();
    for (glm::vec3 w : {glm::vec3(0, 0, 0), glm::vec3(-3, 0.8f, -6.3f), glm::vec3(2.5f, 1, 2)}) {
        glm::vec3 s = cam->WorldToScreenPoint(w);
        glm::vec3 back = cam->ScreenToWorldPoint(s);
        EXPECT_NEAR(glm::length(back - w), 0.0f, 1e-3f) << w.x << "," << w.z;
    }
    // Something to the camera's right is on the right half of the screen.
    glm::vec3 right = cam->WorldToScreenPoint(o->transform().position() + o->transform().forward() * 10.0f +
                                              o->transform().right() * 2.0f);
    EXPECT_GT(right.x, 375.0f);
}

}  // namespace

namespace {

TEST(CanvasMath, TheReferenceCanvasFitsEveryWindowWholeAndCentred) {
    for (glm::vec2 screen : {glm::vec2(450, 800), glm::vec2(900, 500), glm::vec2(1080, 2400), glm::vec2(750, 1334),
                              glm::vec2(800, 450), glm::vec2(1024, 768)}) {
        engine::Camera::ScreenSize() = screen;
        glm::vec2 size = engine::UiHit::CanvasSize(screen);
        // Upright the 750 x 1334 column; a window wider than tall has its own short, wide canvas.
        const glm::vec2 reference = screen.x > screen.y ? glm::vec2(1200, 675) : glm::vec2(750, 1334);
        EXPECT_EQ(engine::UiHit::ReferenceSize(screen), reference);
        EXPECT_GE(size.x, reference.x - 1e-3f);
        EXPECT_GE(size.y, reference.y - 1e-3f);
        EXPECT_TRUE(std::abs(size.x - reference.x) < 1e-2f || std::abs(size.y - reference.y) < 1e-2f)
            << "one side fits exactly";
        for (glm::vec2 corner : {-reference / 2.0f, reference / 2.0f}) {
            glm::vec2 p = engine::UiHit::CanvasToScreen(corner);
            EXPECT_GE(p.x, -0.01f);
            EXPECT_LE(p.x, screen.x + 0.01f);
            EXPECT_GE(p.y, -0.01f);
            EXPECT_LE(p.y, screen.y + 0.01f);
            glm::vec2 back = engine::UiHit::ScreenToCanvas(p);
            EXPECT_NEAR(back.x, corner.x, 1e-2f);
            EXPECT_NEAR(back.y, corner.y, 1e-2f);
        }
        EXPECT_NEAR(glm::length(engine::UiHit::CanvasToScreen({0, 0}) - screen * 0.5f), 0.0f, 1e-3f);
    }
    engine::Camera::ScreenSize() = {750, 1334};
}

}  // namespace
