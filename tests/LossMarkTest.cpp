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
        for (int i = 0; i < 600 && !FoodMgr::Instance().coGameFailDelay; ++i) s->Step();
        ASSERT_TRUE(FoodMgr::Instance().coGameFailDelay);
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

}  // namespace
