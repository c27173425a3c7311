// The guides: each plays its demonstration in its panel (a camera of its own draws it into the
// panel's picture), the panel leaves the lanes and the booster bar in view at every window size,
// and the boards that first hold portals, rocks or an opened fifth slot bring a guide of their own,
// once.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>

#include "Battle/FoodMgr.h"
#include "Battle/FoodView.h"
#include "Battle/LevelMgr.h"
#include "Battle/LevelViewMgr.h"
#include "Boot/PlaySession.h"
#include "Frame/Send.h"
#include "TestSupport.h"
#include "UI/Windows/BattleWindow.h"
#include "UI/Windows/GuideWindow.h"
#include "engine/Camera.h"
#include "engine/MeshRenderer.h"
#include "engine/RenderTarget.h"
#include "engine/UI.h"

namespace {

// Canvas rectangle (min x, min y, max x, max y) of a world point's surroundings through the board camera.
glm::vec2 OnCanvas(const glm::vec3& p) {
    glm::vec3 s = engine::Camera::Main()->WorldToScreenPoint(p);
    return engine::UiHit::ScreenToCanvas({s.x, s.y});
}

// Every object of a tree, depth first.
void ForTree(engine::GameObject& o, const std::function<void(engine::GameObject&)>& fn) {
    fn(o);
    for (size_t i = 0; i < o.ChildCount(); ++i) ForTree(*o.Child(i), fn);
}

bool Overlap(const glm::vec4& a, const glm::vec4& b) { return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w; }

glm::vec4 RectOf(engine::GameObject& o) {
    glm::vec4 r = o.GetComponent<engine::RectTransform>()->CanvasRect();
    return {r.x, r.y, r.x + r.z, r.y + r.w};
}

// Starts the level (from home at level 4 on) and lets the board settle; the guide, if any, is up.
void Start(PlaySession& s, int level) {
    std::string error;
    if (level >= 4) {
        // The first home visit of the day opens the calendar over the home screen.
        if (WindowMgr::Instance().IsOpen("SignWindow")) {
            ASSERT_TRUE(s.Click("SignWindow", "Root/BG/btnClose", error)) << error;
        }
        s.Settle(10);
        ASSERT_TRUE(s.Click("MainWindow", "Root/BG/Start/btnStart", error)) << error;
    }
    s.Settle(10);
    s.Step(2);
}

// The guide type open now, or -1.
int OpenGuide() {
    if (!WindowMgr::Instance().IsOpen("GuideWindow")) return -1;
    return static_cast<int>(GuideWindow::Instance()->guideAnimType);
}

class PanelPlace : public ::testing::TestWithParam<glm::vec2> {
protected:
    void TearDown() override { engine::Camera::ScreenSize() = {750, 1334}; }
};

TEST_P(PanelPlace, TheGuidePanelCoversNeitherTheLanesNorTheBoosterBar) {
    engine::Camera::ScreenSize() = GetParam();
    PlayOptions o;
    o.level = 5;  // a booster's guide, with the booster bar under it
    auto s = BootFresh(o);
    ASSERT_NE(s, nullptr);
    Start(*s, 5);
    ASSERT_NE(OpenGuide(), -1) << "level 5 shows a guide";
    engine::GameObject& guide = GuideWindow::Instance()->gameObject();
    const glm::vec4 panel = RectOf(*guide.Find("Root/BG2/Panel"));
    const float bottom = -engine::UiHit::CanvasSize(engine::Camera::ScreenSize()).y / 2;
    // Each lane from the bottom of the window up to its front item, as wide as an item.
    int lanes = 0;
    for (auto& [lane, items] : FoodMgr::Instance().foodDic) {
        if (items.empty()) continue;
        glm::vec2 front = OnCanvas(items.front()->Trans->position());
        glm::vec4 shown{front.x - 45, bottom, front.x + 45, front.y + 45};
        EXPECT_FALSE(Overlap(panel, shown)) << "lane " << lane << " front at " << front.x << ", " << front.y
                                            << "; panel bottom " << panel.y;
        ++lanes;
    }
    EXPECT_GT(lanes, 0);
    int buttons = 0;
    engine::Engine::Get().world().ForEachObject([&](engine::GameObject& g) {
        if (!g.activeInHierarchy() || !g.GetComponent<engine::Button>() || g.Path().find("btnRoot") == std::string::npos)
            return;
        // The hint's button (btn4) stands at the top beside the level's title, which a guide's panel
        // covers while it is up; the booster bar is the four below.
        if (g.Path().find("btnRoot/btn4") != std::string::npos) return;
        EXPECT_FALSE(Overlap(panel, RectOf(g))) << g.Path();
        ++buttons;
    });
    EXPECT_GT(buttons, 0) << "the booster bar's buttons are up";
    // And the picture stays inside its panel.
    const glm::vec4 picture = RectOf(*guide.Find("Root/BG2/PictureFrame"));
    EXPECT_TRUE(picture.x >= panel.x && picture.z <= panel.z && picture.y >= panel.y && picture.w <= panel.w);
    // What the panel stands over at the top, the level's title and the hint's button, is hidden while
    // it is up and takes no taps; both come back when it goes.
    engine::GameObject& level = BattleWindow::Instance()->gameObject();
    auto shown = [&](const char* path) {
        auto* group = level.Find(path)->GetComponent<engine::CanvasGroup>();
        return !group || (group->alpha > 0 && group->blocksRaycasts);
    };
    EXPECT_FALSE(shown("Root/LevelTxt"));
    EXPECT_FALSE(shown("Root/btnRoot/btn4"));
    std::string error;
    ASSERT_TRUE(s->Click("GuideWindow", "Root/BG2/btnClaim", error)) << error;
    s->Settle(10);  // the panel's closing animation
    ASSERT_EQ(OpenGuide(), -1);
    EXPECT_TRUE(shown("Root/LevelTxt"));
    EXPECT_TRUE(shown("Root/btnRoot/btn4"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, PanelPlace,
                         ::testing::Values(glm::vec2(450, 800), glm::vec2(360, 640), glm::vec2(800, 450),
                                           glm::vec2(1920, 1080)));

// Every guide's demonstration: its own camera draws it into the texture the panel's picture shows,
// the board camera does not see it, and its clip moves it.
TEST(GuideDemo, EachGuidePlaysInThePanelsPictureAndOutOfTheBoardsView) {
    PlayOptions o;
    o.skipGuides = true;
    auto s = BootFresh(o);
    ASSERT_NE(s, nullptr);
    s->Settle(5);
    auto* picture = GuideWindow::Instance()->gameObject().Find("Root/BG2/PictureFrame/Picture");
    ASSERT_NE(picture, nullptr);
    const std::string shown = picture->GetComponent<engine::RawImage>()->texture;
    engine::Camera* board = engine::Camera::Main();
    ASSERT_NE(board, nullptr);
    for (int t = 0; t <= static_cast<int>(GuideAnimType::Slot); ++t) {
        const auto type = static_cast<GuideAnimType>(t);
        SCOPED_TRACE(enums::ToString(type));
        Send::SendMsg(SendType::ShowGuideAnim, type);
        engine::GameObject* demo = LevelViewMgr::Instance().curWorldView->guideGO;
        ASSERT_NE(demo, nullptr);
        auto* camera = demo->GetComponentInChildren<engine::Camera>(false);
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(camera->targetTexture, shown);
        EXPECT_EQ(engine::Camera::Main(), board) << "the guide's camera never takes the board's place";
        // Nothing of it lies in the board camera's view.
        int shapes = 0;
        ForTree(*demo, [&](engine::GameObject& g) {
            if (!g.GetComponent<engine::MeshRenderer>()) return;
            glm::vec3 v = board->WorldToViewportPoint(g.transform().position());
            EXPECT_FALSE(v.z > 0 && v.x > -0.1f && v.x < 1.1f && v.y > -0.1f && v.y < 1.1f) << g.Path();
            ++shapes;
        });
        EXPECT_GT(shapes, 10) << "a scene, not a lone hand";
        // Its clip moves something within a second.
        std::vector<glm::vec3> before;
        ForTree(*demo, [&](engine::GameObject& g) { before.push_back(g.transform().localPosition()); });
        s->Step(60);
        size_t i = 0, moved = 0;
        ForTree(*demo, [&](engine::GameObject& g) {
            if (i < before.size() && g.transform().localPosition() != before[i]) ++moved;
            ++i;
        });
        EXPECT_GT(moved, 0u) << "the demonstration plays";
    }
}

// Layouts for the guides the board asks for: plain boards, and the levels in `rocks` and `portals`
// with a rock or a portal at the back.
std::filesystem::path WriteLayouts(const TempDir& dir, const std::set<int>& rocks, const std::set<int>& portals) {
    std::string list;
    for (int n = 1; n <= 16; ++n) {
        std::string first = rocks.count(n) ? "3" : portals.count(n) ? "4" : "5";
        std::string tubes = portals.count(n) ? R"([{"x": 0, "y": 0, "insideX": 0, "insideY": 0, "tube_colors": [5]}])" : "[]";
        if (n > 1) list += ",\n";
        list += R"({"level": {"takeLevel": "", "o_levels": [{"s_level_id": "g", "bx": 4, "b_t": [)" + first +
                R"(, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5], "b_o": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0],)"
                R"( "t_t": [5, 5, 5, 5, 5, 5], "t_c": [0, 0, 0], "o_tubes": )" + tubes + "}]}}";
    }
    auto file = dir.path() / "guides.layout.json";
    std::ofstream(file) << R"({"o_tutorial_levels": [], "o_list": [)" << list << "]}\n";
    return file;
}

struct Meeting {
    const char* name;
    GuideAnimType type;
    bool rock;
};

class FirstMeeting : public ::testing::TestWithParam<Meeting> {};

// Starts the level again from inside the one before (as the failure window's retry does), with the
// saved level moved on: one game, so one save, over the levels.
int StartAgainAt(PlaySession& s, int level) {
    LevelMgr::Instance().SetLevel(level);
    Send::SendMsg(SendType::OnGameStart);
    s.Settle(10);
    s.Step(2);
    return OpenGuide();
}

// Levels 12, 13 and 15 have no guide of the table (and are past the fifth slot's opening); the
// mechanic first comes at 13.
TEST_P(FirstMeeting, ItsGuideOpensOnTheFirstBoardThatHoldsItAndOnlyOnce) {
    const Meeting m = GetParam();
    TempDir dir;
    const std::set<int> with = {13, 15};
    PlayOptions o;
    o.layouts = WriteLayouts(dir, m.rock ? with : std::set<int>{}, m.rock ? std::set<int>{} : with);
    o.level = 12;
    auto s = BootFresh(o);
    ASSERT_NE(s, nullptr);
    Start(*s, 12);
    EXPECT_EQ(OpenGuide(), -1) << "a board without it";
    ASSERT_EQ(StartAgainAt(*s, 13), static_cast<int>(m.type)) << "the first board with it";
    std::string error;
    ASSERT_TRUE(s->Click("GuideWindow", "Root/BG2/btnGuide", error)) << error;
    s->Settle(5);
    EXPECT_NE(LevelMgr::Instance().FinishGuide().find(enums::ToString(m.type)), std::string::npos) << "stored";
    EXPECT_EQ(StartAgainAt(*s, 15), -1) << "seen once: not again";
}

INSTANTIATE_TEST_SUITE_P(Mechanics, FirstMeeting,
                         ::testing::Values(Meeting{"Rock", GuideAnimType::Obstacle, true},
                                           Meeting{"Portal", GuideAnimType::Portal, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The fifth slot opens at level 10 (refdata/block.tsv): its board announces it once; a level's own
// guide comes first and the announcement after it.
TEST(SlotAnnouncement, TheBoardWhereTheLastSlotOpensAnnouncesItOnce) {
    TempDir dir;
    PlayOptions o;
    o.layouts = WriteLayouts(dir, {11}, {});
    o.level = 9;
    auto s = BootFresh(o);
    ASSERT_NE(s, nullptr);
    Start(*s, 9);
    EXPECT_EQ(OpenGuide(), -1) << "the slot is still locked";
    ASSERT_EQ(StartAgainAt(*s, 10), static_cast<int>(GuideAnimType::Slot));
    ASSERT_TRUE(LevelMgr::Instance().GetCurWorldInfo()->blockList.back()->hasUnlock);
    std::string error;
    ASSERT_TRUE(s->Click("GuideWindow", "Root/BG2/btnGuide", error)) << error;
    s->Settle(5);
    EXPECT_EQ(OpenGuide(), -1);
    // Level 11: the switch's guide of the table, then the rock's; the slot is not told again.
    ASSERT_EQ(StartAgainAt(*s, 11), static_cast<int>(GuideAnimType::Switch));
    ASSERT_TRUE(s->Click("GuideWindow", "Root/BG2/btnClaim", error)) << error;
    s->Settle(5);
    ASSERT_EQ(OpenGuide(), static_cast<int>(GuideAnimType::Obstacle)) << "the next guide of the board follows";
    ASSERT_TRUE(s->Click("GuideWindow", "Root/BG2/btnGuide", error)) << error;
    s->Settle(5);
    EXPECT_EQ(OpenGuide(), -1);
}

// A save already past the slot's level is not told: it has played with five slots.
TEST(SlotAnnouncement, ASavePastTheSlotsLevelIsNotTold) {
    TempDir dir;
    PlayOptions o;
    o.layouts = WriteLayouts(dir, {}, {});
    o.level = 12;
    auto s = BootFresh(o);
    ASSERT_NE(s, nullptr);
    EXPECT_NE(LevelMgr::Instance().FinishGuide().find("Slot"), std::string::npos);
    Start(*s, 12);
    EXPECT_EQ(OpenGuide(), -1);
}

}  // namespace
