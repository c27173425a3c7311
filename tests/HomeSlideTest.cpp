// The home screen's slide between home and park under quick taps: a new slide ends the running one,
// so an earlier slide's "hide when done" can never hide the view the later one brought in.
#include <gtest/gtest.h>

#include <vector>

#include "Battle/LevelMgr.h"
#include "Boot/PlaySession.h"
#include "UI/WindowMgr.h"
#include "UI/Windows/MainWindow.h"

namespace {

constexpr const char* kPark = "Root/BG/btnStreet";
constexpr const char* kReturn = "Root/ParkBG/btnReturn";

struct Tap {
    const char* button;
    double waitAfter;  // seconds before the next tap
};
struct SlideCase {
    const char* name;
    std::vector<Tap> taps;
    bool endsHome;
};

void PrintTo(const SlideCase& c, std::ostream* os) { *os << c.name; }

class HomeSlide : public ::testing::TestWithParam<SlideCase> {};

TEST_P(HomeSlide, EndsOnTheLastTappedViewWithItsButtonsWorking) {
    PlayOptions o;
    o.fresh = true;
    o.level = 6;
    o.skipGuides = true;
    std::string error;
    auto s = PlaySession::Boot(o, error);
    ASSERT_TRUE(s) << error;
    auto* home = MainWindow::Instance();
    for (const Tap& t : GetParam().taps) {
        // Tapped as soon as a player can reach it: a button sliding in takes taps once its middle
        // is inside the window. A view already on screen then moves on smoothly from where it is,
        // even when a slide turns back.
        std::vector<std::pair<engine::GameObject*, float>> shown;
        bool tapped = false;
        for (int frame = 0; frame < 60 && !tapped; ++frame) {
            shown.clear();
            for (auto* view : {home->mainTran, home->parkTran})
                if (view->activeSelf()) shown.emplace_back(view, view->transform().localPosition().x);
            if (!(tapped = s->Click("MainWindow", t.button, error))) s->engine().RunFrames(1);
        }
        ASSERT_TRUE(tapped) << error;
        s->engine().RunFrames(1);
        for (auto [view, x] : shown)
            EXPECT_NEAR(view->transform().localPosition().x, x, 100.0f) << view->name() << " jumped after " << t.button;
        s->engine().RunSeconds(t.waitAfter);
    }
    s->engine().RunSeconds(1.5);
    engine::GameObject* shown = GetParam().endsHome ? home->mainTran : home->parkTran;
    engine::GameObject* hidden = GetParam().endsHome ? home->parkTran : home->mainTran;
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_FLOAT_EQ(shown->transform().localPosition().x, 0.0f);
    if (GetParam().endsHome) {
        ASSERT_TRUE(s->Click("MainWindow", "Root/BG/Start/btnStart", error)) << error;
        s->Settle(5);
        EXPECT_TRUE(WindowMgr::Instance().IsOpen("BattleWindow")) << "the start button still starts the level";
        EXPECT_EQ(LevelMgr::Instance().HeartNum(), 4);
    } else {
        ASSERT_TRUE(s->Click("MainWindow", kReturn, error)) << error;
        s->engine().RunSeconds(1);
        EXPECT_TRUE(home->mainTran->activeSelf()) << "the return button still returns";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, HomeSlide,
    ::testing::Values(SlideCase{"ReturnAfterTheSlide", {{kPark, 0.6}, {kReturn, 0}}, true},
                      SlideCase{"ReturnAtOnce", {{kPark, 0.05}, {kReturn, 0}}, true},
                      SlideCase{"ReturnJustBeforeTheEnd", {{kPark, 0.45}, {kReturn, 0}}, true},
                      SlideCase{"ParkReturnPark", {{kPark, 0.2}, {kReturn, 0.2}, {kPark, 0}}, false}),
    [](const ::testing::TestParamInfo<SlideCase>& i) { return std::string(i.param.name); });

}  // namespace
