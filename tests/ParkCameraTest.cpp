// The park camera: drags and zooms stay inside the limits at every screen shape, a tap or a press on
// UI does not drag, the wheel zooms around the pointer, the flight ends centred on the next building,
// and the home screen's off-screen flag follows the camera.
#include <gtest/gtest.h>

#include "Boot/PlaySession.h"
#include "TestSupport.h"
#include "Frame/Send.h"
#include "Park/AnimalParkMgr.h"
#include "Park/CameraMgr.h"
#include "Park/CameraProxy.h"
#include "Scenario/Scenario.h"
#include "UI/WindowMgr.h"
#include "UI/Windows/MainWindow.h"

namespace {

PlayCommand Line(const std::string& text) {
    std::string error;
    auto c = PlayScript::Parse(text, "test", error);
    EXPECT_TRUE(c && c->size() == 1) << error;
    return c ? c->front() : PlayCommand{};
}

engine::Camera& Cam() { return *CameraMgr::Instance().parkCamera(); }

class ParkCameraLimits : public ::testing::TestWithParam<glm::vec2> {};

TEST_P(ParkCameraLimits, DragAndZoomStayInsideTheLimits) {
    auto s = InThePark(GetParam());
    ASSERT_TRUE(s);
    Scenario sc(*s);
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    for (const char* drag : {"drag 700 700 50 700 0.3", "drag 50 700 700 700 0.3", "drag 375 1200 375 100 0.3",
                             "drag 375 100 375 1200 0.3", "drag 700 1200 50 100 0.3", "drag 50 100 700 1200 0.3"}) {
        for (int i = 0; i < 6; ++i) {
            auto out = sc.Run(Line(drag));
            ASSERT_TRUE(out.ok) << out.message;
            glm::vec3 p = Cam().transform().position();
            ASSERT_GE(p.x, 170.0f);
            ASSERT_LE(p.x, 220.0f);
            ASSERT_GE(p.z, -80.0f);
            ASSERT_LE(p.z, -40.0f);
            EXPECT_FLOAT_EQ(p.y, 60.0f);
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
        }
    }
    EXPECT_FLOAT_EQ(minX, 170.0f) << "far enough reaches every limit";
    EXPECT_FLOAT_EQ(maxX, 220.0f);
    EXPECT_FLOAT_EQ(minZ, -80.0f);
    EXPECT_FLOAT_EQ(maxZ, -40.0f);
    for (const char* wheel : {"wheel 375 667 -30", "wheel 375 667 30"}) {
        for (int i = 0; i < 12; ++i) {
            ASSERT_TRUE(sc.Run(Line(wheel)).ok);
            s->engine().RunSeconds(0.3);
            ASSERT_GE(Cam().orthographicSize, 10.0f);
            ASSERT_LE(Cam().orthographicSize, 20.0f);
        }
    }
    EXPECT_FLOAT_EQ(Cam().orthographicSize, 10.0f);
    EXPECT_FLOAT_EQ(CameraMgr::Instance().parkUICamera()->orthographicSize, 10.0f) << "the UI camera follows";
}

INSTANTIATE_TEST_SUITE_P(Screens, ParkCameraLimits,
                         ::testing::Values(glm::vec2(600, 1334), glm::vec2(750, 1334), glm::vec2(450, 900),
                                           glm::vec2(900, 1200), glm::vec2(1334, 750)));

TEST(ParkCamera, AZoomStepFrom19AndAHalfOutwardEndsAt20) {
    auto s = InThePark({750, 1334});
    ASSERT_TRUE(s);
    Cam().orthographicSize = 19.5f;
    CameraMgr::Instance().ChangeOrthSize(true);
    s->engine().RunSeconds(0.3);
    EXPECT_FLOAT_EQ(Cam().orthographicSize, 20.0f);
    CameraMgr::Instance().ChangeOrthSize(false);
    s->engine().RunSeconds(0.3);
    EXPECT_FLOAT_EQ(Cam().orthographicSize, 19.0f);
}

TEST(ParkCamera, ATapAndAPressOnUiDoNotDrag) {
    auto s = InThePark({750, 1334});
    ASSERT_TRUE(s);
    Scenario sc(*s);
    glm::vec3 at = Cam().transform().position();
    ASSERT_TRUE(sc.Run(Line("drag 375 700 380 705 0.1")).ok);  // a few pixels: a tap
    EXPECT_EQ(Cam().transform().position(), at);
    // The home button in the corner of the park view takes the press, so the drag does not pan.
    ASSERT_TRUE(sc.Run(Line("drag 95 67 600 900 0.3")).ok);
    EXPECT_EQ(Cam().transform().position(), at);
    ASSERT_TRUE(sc.Run(Line("drag 375 900 200 500 0.3")).ok);
    EXPECT_NE(Cam().transform().position(), at) << "the same drag on the ground pans";
}

TEST(ParkCamera, TheWheelZoomsAroundThePointer) {
    auto s = InThePark({750, 1334});
    ASSERT_TRUE(s);
    auto& cam = CameraMgr::Instance();
    // Away from the limits, so nothing is clamped.
    cam.targetPos = {195, 60, -60};
    s->Step();
    glm::vec2 pointer(500, 534);  // screen pixels from the bottom left
    glm::vec3 before = cam.GetMousePointInPlane(0, pointer);
    const float size = Cam().orthographicSize;
    Scenario sc(*s);
    ASSERT_TRUE(sc.Run(Line("wheel 500 534 2")).ok);  // canvas units from the bottom left: the same point
    s->engine().RunSeconds(0.4);
    EXPECT_FLOAT_EQ(Cam().orthographicSize, size - 2) << "two steps closer";
    glm::vec3 after = cam.GetMousePointInPlane(0, pointer);
    EXPECT_NEAR(after.x, before.x, 0.05f);
    EXPECT_NEAR(after.z, before.z, 0.05f);
}

TEST(ParkCamera, TheFlightEndsCentredOnTheNextBuildingAndTheFlagFollowsTheCamera) {
    auto s = InThePark({750, 1334}, 400);  // the first two buildings and the third one's price
    ASSERT_TRUE(s);
    std::string error;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(s->Click(PlaySession::kParkUi, "UnlockUI/chatbg/btnUnlock", error)) << error;
        s->engine().RunSeconds(0.3);
    }
    Scenario sc(*s);
    // Far from building 3 the flag goes up and the home screen offers its button.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(sc.Run(Line("drag 700 1200 50 100 0.3")).ok);
    s->engine().RunSeconds(0.5);
    EXPECT_TRUE(CameraMgr::Instance().IsOutScreen());
    auto* home = MainWindow::Instance();
    ASSERT_TRUE(home && home->btnNew);
    EXPECT_TRUE(home->btnNew->gameObject().activeSelf());
    ASSERT_TRUE(s->Click("MainWindow", "Root/ParkBG/btnNew", error)) << error;
    s->engine().RunSeconds(1);
    ParkItemView* next = AnimalParkMgr::Instance().parkView()->GetNextItem();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->Index(), 3);
    glm::vec3 screen = Cam().WorldToScreenPoint(next->Tran()->position());
    EXPECT_NEAR(screen.x, 375.0f, 1.0f);
    EXPECT_NEAR(screen.y, 667.0f, 1.0f);
    EXPECT_FLOAT_EQ(Cam().orthographicSize, 12.0f);
    EXPECT_FALSE(CameraMgr::Instance().IsOutScreen());
    EXPECT_FALSE(home->btnNew->gameObject().activeSelf());
    s->engine().RunSeconds(1);
    EXPECT_EQ(Cam().transform().position(), CameraMgr::Instance().targetShelvesPos) << "the camera stays where it landed";
}

TEST(ParkCamera, WithEveryBuildingBoughtTheFlightGoesToTheLastFrame) {
    auto s = InThePark({750, 1334}, 1000000);  // more than the ten prices together
    ASSERT_TRUE(s);
    std::string error;
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(s->Click(PlaySession::kParkUi, "UnlockUI/chatbg/btnUnlock", error)) << error;
        s->engine().RunSeconds(0.2);
    }
    glm::vec3 last = AnimalParkMgr::Instance().parkView()->parkItemViews[9]->Tran()->position();
    glm::vec3 frame(last.x - 24, 60, last.z - 34);
    EXPECT_EQ(CameraMgr::Instance().targetShelvesPos, frame) << "kept from the last building bought";
    Send::SendMsg(SendType::CameraToLastLockShelves);
    s->engine().RunSeconds(1);
    EXPECT_EQ(Cam().transform().position(), frame);
}

TEST(ParkCamera, LeavingForALevelSwitchesTheCamerasOffAndTheParkUiTakesNoTaps) {
    auto s = InThePark({750, 1334}, 100);
    ASSERT_TRUE(s);
    EXPECT_TRUE(CameraMgr::Instance().CanCtrl());
    std::string error;
    ASSERT_TRUE(s->Click("MainWindow", "Root/ParkBG/btnReturn", error)) << error;
    s->engine().RunSeconds(0.5);
    EXPECT_FALSE(CameraMgr::Instance().CanCtrl());
    EXPECT_FALSE(s->Click(PlaySession::kParkUi, "UnlockUI/chatbg/btnUnlock", error)) << "hidden under the home screen";
    EXPECT_EQ(AnimalParkMgr::Instance().info->Count(), 0);
}

// The park button tapped while the start button's transition runs: the level still starts with the
// board's camera, so its taps reach the animals.
TEST(ParkCamera, TheParkEnteredWhileALevelStartsStaysOffForTheLevel) {
    engine::Camera::ScreenSize() = {750, 1334};
    PlayOptions o;
    o.fresh = true;
    o.level = 5;
    o.skipGuides = true;
    std::string error;
    auto s = PlaySession::Boot(o, error);
    ASSERT_TRUE(s) << error;
    s->Settle(3);
    ASSERT_TRUE(s->Click("MainWindow", "Root/BG/Start/btnStart", error)) << error;
    // The park button's message, as its tap sends it while the home screen is still up under the mask.
    Send::SendMsg(SendType::EnterPark);
    EXPECT_TRUE(CameraMgr::Instance().CanCtrl()) << "still at home: the park opens";
    s->Settle(5);
    ASSERT_TRUE(WindowMgr::Instance().IsOpen("BattleWindow"));
    EXPECT_FALSE(CameraMgr::Instance().CanCtrl());
    EXPECT_NE(engine::Camera::Main(), CameraMgr::Instance().parkCamera()) << "the board's camera draws the level";
}

TEST(CameraProxy, TheZoomFollowsTheScreensShape) {
    struct Case { float ratio, change; };
    for (auto c : {Case{0.5f, 2.5f}, Case{0.45f, 2.5f}, Case{0.75f, -0.5f}, Case{0.6f, 0.0f}, Case{0.7f, 0.0f},
                   Case{1.78f, -0.5f}})
        EXPECT_FLOAT_EQ(CameraProxy::SizeChange(c.ratio), c.change) << c.ratio;
}

}  // namespace

namespace {

TEST(ParkScriptCommands, DragAndWheelParseOrSayWhatIsWrong) {
    struct Case {
        const char* line;
        const char* text;   // the command read back, when it parses
        const char* error;  // else the start of the error
    };
    const Case cases[] = {
        {"drag 10 20 30.5 40 0.5", "drag 10 20 30.5 40 0.5", nullptr},
        {"wheel 375 667 -2", "wheel 375 667 -2", nullptr},
        {"wheel 375 667 0.5", "wheel 375 667 0.5", nullptr},
        {"drag 10 20 30 40", nullptr, "t:1: drag needs X1 Y1 X2 Y2 and the seconds it takes"},
        {"drag 10 20 30 40 1 2", nullptr, "t:1: drag needs X1 Y1 X2 Y2 and the seconds it takes; unexpected \"2\""},
        {"drag 10 x 30 40 1", nullptr, "t:1: \"x\" is not a number"},
        {"drag 10 20 30 40 0", nullptr, "t:1: the seconds \"0\" are not a number above 0 up to 60"},
        {"drag 10 20 30 40 nan", nullptr, "t:1: the seconds \"nan\""},
        {"wheel 1 2", nullptr, "t:1: wheel needs X Y and the steps"},
        {"wheel 1 2 0", nullptr, "t:1: the steps \"0\" are not a number from -100 to 100 other than 0"},
        {"wheel 1 2 1e9", nullptr, "t:1: the steps \"1e9\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string error;
        auto commands = PlayScript::Parse(c.line, "t", error);
        if (c.text) {
            ASSERT_TRUE(commands) << error;
            ASSERT_EQ(commands->size(), 1u);
            EXPECT_EQ(commands->front().Text(), c.text);
        } else {
            EXPECT_FALSE(commands);
            EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        }
    }
}

// Two fingers: spreading them from where they went down brings the view closer step by step, bringing
// them together widens it, and the first finger does not drag the view while the second is down.
TEST(ParkCamera, TwoFingersZoomAndDoNotPan) {
    auto s = InThePark({750, 1334});
    ASSERT_TRUE(s);
    auto& input = s->engine().input();
    auto finger = [&](int id, engine::PointerPhase phase, glm::vec2 p) { input.Push(engine::PointerEvent{id, phase, p}); };
    glm::vec3 at = Cam().transform().position();
    const float size = Cam().orthographicSize;
    finger(1, engine::PointerPhase::Down, {300, 600});
    finger(2, engine::PointerPhase::Down, {450, 700});
    s->Step();
    for (int i = 1; i <= 10; ++i) {
        finger(1, engine::PointerPhase::Move, {300.0f - 10 * i, 600.0f - 10 * i});
        finger(2, engine::PointerPhase::Move, {450.0f + 10 * i, 700.0f + 10 * i});
        s->Step();
    }
    s->engine().RunSeconds(0.3);
    EXPECT_LT(Cam().orthographicSize, size) << "spread: closer";
    EXPECT_GE(Cam().orthographicSize, 10.0f);
    EXPECT_EQ(Cam().transform().position(), at);
    const float closer = Cam().orthographicSize;
    // A new gesture: both fingers lifted and put down apart, then brought together.
    finger(1, engine::PointerPhase::Up, {200, 500});
    finger(2, engine::PointerPhase::Up, {550, 800});
    s->Step();
    finger(1, engine::PointerPhase::Down, {200, 500});
    finger(2, engine::PointerPhase::Down, {550, 800});
    s->Step();
    for (int i = 1; i <= 10; ++i) {
        finger(1, engine::PointerPhase::Move, {200.0f + 8 * i, 500.0f + 8 * i});
        finger(2, engine::PointerPhase::Move, {550.0f - 8 * i, 800.0f - 8 * i});
        s->Step();
    }
    s->engine().RunSeconds(0.3);
    EXPECT_GT(Cam().orthographicSize, closer) << "pinched: wider";
    EXPECT_LE(Cam().orthographicSize, 20.0f);
    finger(2, engine::PointerPhase::Up, {470, 720});
    finger(1, engine::PointerPhase::Up, {280, 580});
    s->Step();
    EXPECT_EQ(Cam().transform().position(), at);
}

}  // namespace
