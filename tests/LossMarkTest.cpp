// A loss explains itself: the stuck animals and the lane fronts are marked during the fail delay and
// stay marked behind the failure window; a retry or a continue takes the marks away.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "Battle/FoodMgr.h"
#include "TestSupport.h"
#include "UI/LossMarker.h"
#include "UI/WindowMgr.h"
#include "UI/Windows/FailWindow.h"
#include "engine/GameObject.h"

namespace {

LossMarker* Marker(PlaySession& s) {
    auto found = s.engine().world().FindObjectsOfType<LossMarker>();
    return found.empty() ? nullptr : found.front();
}

// How many marks show on the board now.
int ShownMarks(PlaySession& s) {
    int n = 0;
    s.engine().world().ForEachObject([&](engine::GameObject& o) {
        if (o.name() == "LossMark" && o.activeInHierarchy()) ++n;
    });
    return n;
}

class LossMarks : public ::testing::Test {
protected:
    void SetUp() override {
        PlayOptions o;
        o.skipGuides = true;
        // Four cats fill the four open slots; the three lanes hold only carrots.
        o.layouts = std::filesystem::path(MUNCHLANE_GOLDEN_DIR) / "loss.layout.json";
        s = BootFresh(o);
        ASSERT_NE(s, nullptr);
        marker = Marker(*s);
        ASSERT_NE(marker, nullptr);
    }
    void FillTheSlots() {
        std::string error;
        for (int c = 0; c < 4; ++c) ASSERT_TRUE(s->TapCell(c, 2, error)) << error;
    }
    // Steps until the fail delay has begun.
    void UntilTheDelay() {
        for (int i = 0; i < 600 && !FoodMgr::Instance().gameFailDelay.Running(); ++i) s->Step();
        ASSERT_TRUE(FoodMgr::Instance().gameFailDelay.Running());
        s->Step();
    }
    std::unique_ptr<PlaySession> s;
    LossMarker* marker = nullptr;
};

TEST_F(LossMarks, TheStuckAnimalsAndTheLaneFrontsAreMarkedDuringTheDelayAndBehindTheWindow) {
    FillTheSlots();
    s->Step(30);
    EXPECT_EQ(marker->MarkedCount(), 0) << "animals still walking are no loss yet";
    UntilTheDelay();
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("FailWindow"));
    EXPECT_EQ(marker->MarkedCount(), 4 + 3) << "four cats and three lane fronts";
    EXPECT_EQ(ShownMarks(*s), 7);
    s->Settle(10);
    ASSERT_TRUE(WindowMgr::Instance().IsOpen("FailWindow"));
    s->Step();
    EXPECT_EQ(ShownMarks(*s), 7) << "the board behind the window still shows why";
}

TEST_F(LossMarks, ARetryTakesTheMarksAway) {
    FillTheSlots();
    s->Settle(10);
    ASSERT_TRUE(WindowMgr::Instance().IsOpen("FailWindow"));
    std::string error;
    ASSERT_TRUE(s->Click("FailWindow", "Root/btnRestart", error)) << error;
    s->Settle(10);
    EXPECT_EQ(PlaySession::Result(), "playing");
    EXPECT_EQ(marker->MarkedCount(), 0);
    EXPECT_EQ(ShownMarks(*s), 0);
}

TEST_F(LossMarks, AMarkFollowsItsAnimalAndShakes) {
    FillTheSlots();
    UntilTheDelay();
    // The first marks stand at the waiting animals, a little to one side and then the other.
    std::vector<float> xs;
    for (int i = 0; i < 12; ++i) {
        s->Step();
        s->engine().world().ForEachObject([&](engine::GameObject& o) {
            if (o.name() == "LossMark" && o.activeInHierarchy() && xs.size() == static_cast<size_t>(i))
                xs.push_back(o.transform().position().x);
        });
    }
    ASSERT_EQ(xs.size(), 12u);
    auto [lo, hi] = std::minmax_element(xs.begin(), xs.end());
    EXPECT_GT(*hi - *lo, 0.05f) << "it shakes";
    EXPECT_LT(*hi - *lo, 0.2f) << "around its animal";
}

// The fail delay: a meal on the way starts a running delay again, a retry stops it, and neither arms
// one that was not running.
TEST_F(LossMarks, AMealStartsTheFailDelayAgainAndARetryStopsIt) {
    auto& food = FoodMgr::Instance();
    food.ProlongGameFail();
    EXPECT_FALSE(food.gameFailDelay.Running()) << "nothing to prolong before the slots are full";
    FillTheSlots();
    UntilTheDelay();
    s->engine().RunSeconds(1.0);
    food.ProlongGameFail();  // as an item sent to an eater does
    EXPECT_NEAR(food.gameFailDelay.Remaining(), FoodMgr::kFailDelay, 1e-6);
    s->engine().RunSeconds(1.4);
    EXPECT_EQ(PlaySession::Result(), "playing") << "2.4 s stuck, but only 1.4 s since the meal";
    s->engine().RunSeconds(0.2);
    EXPECT_EQ(PlaySession::Result(), "failed");

    // A retry rebuilds the board; a delay armed on the old one must not end the new one.
    food.StartGameFailDelay();
    ASSERT_TRUE(WindowMgr::Instance().IsOpen("FailWindow"));
    FailWindow::Instance()->btnRetry->Click();
    EXPECT_FALSE(food.gameFailDelay.Running()) << "the retry stops it";
    s->engine().RunSeconds(3.0);
    EXPECT_EQ(PlaySession::Result(), "playing");
}

// The warning stands for a loss that is coming and for nothing else: a board with a free slot shows
// none, whatever countdown may have been left running, and one whose every slot holds a cat that no
// lane can feed shows it on each cat and each lane front.
struct Board {
    const char* name;
    int cats;           // front cats tapped into the four open slots
    bool strayCountdown;  // a countdown begun by hand on a board that is not lost
    double seconds;     // how long the board then plays
    int marks;
};

class LossMarksOn : public LossMarks, public ::testing::WithParamInterface<Board> {};

TEST_P(LossMarksOn, ShowOnlyWhereTheLevelIsAboutToBeLost) {
    const Board& b = GetParam();
    std::string error;
    for (int c = 0; c < b.cats; ++c) ASSERT_TRUE(s->TapCell(c, 2, error)) << error;
    if (b.strayCountdown) FoodMgr::Instance().StartGameFailDelay();
    s->engine().RunSeconds(b.seconds);
    s->Step();
    EXPECT_EQ(marker->MarkedCount(), b.marks);
    EXPECT_EQ(ShownMarks(*s), b.marks);
    EXPECT_EQ(PlaySession::Result(), b.marks ? "failed" : "playing");
}

INSTANTIATE_TEST_SUITE_P(
    Boards, LossMarksOn,
    ::testing::Values(Board{"NothingTapped", 0, false, 1.0, 0}, Board{"OneSlotFree", 3, false, 4.0, 0},
                      Board{"OneSlotFreeWhileACountdownRuns", 3, true, 0.5, 0},
                      Board{"OneSlotFreeAfterACountdownRanOut", 3, true, 4.0, 0},
                      Board{"EverySlotStuck", 4, false, 10.0, 4 + 3}),
    [](const ::testing::TestParamInfo<Board>& i) { return std::string(i.param.name); });

}  // namespace
