// The board camera frames each board inside the play area, at phone and wide sizes.
#include <gtest/gtest.h>

#include "Battle/AnimalMgr.h"
#include "Battle/AnimalView.h"
#include "TestSupport.h"
#include "UI/BoardFraming.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/UI.h"

namespace {

struct Case {
    int level;
    glm::vec2 screen;
};

class Framing : public ::testing::TestWithParam<Case> {
protected:
    void TearDown() override { engine::Camera::ScreenSize() = {750, 1334}; }
};

// Canvas point of a world point through the board camera.
glm::vec2 OnCanvas(const glm::vec3& p) {
    glm::vec3 s = engine::Camera::Main()->WorldToScreenPoint(p);
    return engine::UiHit::ScreenToCanvas({s.x, s.y});
}

TEST_P(Framing, EveryAnimalStandsInThePlayAreaAndASmallBoardIsShownLarge) {
    const Case c = GetParam();
    engine::Camera::ScreenSize() = c.screen;
    PlayOptions o;
    o.skipGuides = true;
    o.level = c.level;
    auto s = BootFresh(o);
    ASSERT_NE(s, nullptr);
    std::string error;
    if (c.level >= 4) {
        ASSERT_TRUE(s->Click("MainWindow", "Root/BG/Start/btnStart", error)) << error;
    }
    s->Settle(10);
    s->Step(2);
    auto& animals = AnimalMgr::Instance();
    ASSERT_GT(animals.Rows(), 0);
    auto spread = [&] {
        float minX = 1e9f, maxX = -1e9f;
        for (int col = 0; col < animals.Columns(); ++col)
            for (int row = 0; row < animals.Rows(); ++row)
                if (AnimalView* a = animals.At(col, row)) {
                    glm::vec2 p = OnCanvas(a->Trans->position());
                    minX = std::min(minX, p.x);
                    maxX = std::max(maxX, p.x);
                }
        return maxX - minX;
    };
    // Upright the play area is the 750-unit column; a landscape window gives it the width from the
    // booster column to the right edge and the whole height.
    auto* framing = engine::Camera::Main()->gameObject().GetComponent<BoardFraming>();
    ASSERT_NE(framing, nullptr);
    const bool landscape = c.screen.x > c.screen.y;
    const glm::vec2 shown = engine::UiHit::CanvasSize(c.screen);
    EXPECT_EQ(framing->Left(), landscape ? BoardFraming::kLandscapeLeft : BoardFraming::kLeft);
    EXPECT_EQ(framing->Right(), landscape ? shown.x / 2 - BoardFraming::kLandscapeRightMargin : BoardFraming::kRight);
    EXPECT_EQ(framing->Top(), landscape ? shown.y / 2 - BoardFraming::kLandscapeMargin : BoardFraming::kTop);
    for (int col = 0; col < animals.Columns(); ++col)
        for (int row = 0; row < animals.Rows(); ++row)
            if (AnimalView* a = animals.At(col, row)) {
                glm::vec2 p = OnCanvas(a->Trans->position());
                EXPECT_GE(p.x, framing->Left());
                EXPECT_LE(p.x, framing->Right());
                EXPECT_GE(p.y, framing->Bottom());
                EXPECT_LE(p.y, framing->Top());
            }
    float framed = spread();
    // The scene's own camera place, for comparison: a small board was a small patch under it.
    engine::Transform& camera = engine::Camera::Main()->transform();
    glm::vec3 was = camera.position();
    camera.SetPosition({0, 26, -18});
    float scene = spread();
    camera.SetPosition(was);
    if (c.level == 1) {
        EXPECT_GT(framed, scene * 1.15f) << "the small board is shown larger";
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, Framing,
                         ::testing::Values(Case{1, {450, 800}}, Case{1, {1920, 1080}}, Case{11, {450, 800}},
                                           Case{11, {800, 450}}, Case{30, {360, 640}}));

}  // namespace
