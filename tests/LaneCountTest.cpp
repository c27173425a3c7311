// The lanes say how much food runs on under the booster bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "Battle/FoodMgr.h"
#include "Battle/FoodView.h"
#include "Battle/LevelMgr.h"
#include "Data/JsonMgr.h"
#include "TestSupport.h"
#include "UI/LaneCount.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "engine/Text.h"

namespace {

// Adds the per-lane counts into one figure for the whole board; an empty list gives 0.
int Sum(const std::vector<int>& v) { return std::accumulate(v.begin(), v.end(), 0); }

// Bounds the count from both sides instead of naming a figure, so the level's layout may change.
// After three taps the hidden total must be lower than before, but by no more than the number of
// items eaten.
TEST(LaneCounts, EachLongLaneShowsItsHiddenItemsAndTheCountFallsAsTheQueueMovesUp) {
    PlayOptions o;
    o.level = 4;
    o.skipGuides = true;  // and the day's calendar
    auto s = BootFresh(o);
    ASSERT_NE(s, nullptr);
    std::string error;
    ASSERT_TRUE(s->Click("MainWindow", "Root/BG/Start/btnStart", error)) << error;
    s->Settle(10);
    auto found = s->engine().world().FindObjectsOfType<LaneCount>();
    ASSERT_EQ(found.size(), 1u);
    LaneCount* counts = found.front();
    // A copy taken before the taps. Later calls to Hidden() are compared with it, so it has to be
    // read before the first animal is tapped.
    std::vector<int> start = counts->Hidden();
    ASSERT_EQ(start.size(), FoodMgr::Instance().foodDic.size());
    int total = static_cast<int>(FoodMgr::Instance().foodList.size());
    EXPECT_GT(Sum(start), 0) << "level 4's lanes run under the bar";
    EXPECT_LT(Sum(start), total) << "the front items are in sight";
    std::vector<std::string> shown;
    // Only active badges are collected, in the order the world walks its objects. The check below
    // sets the first one against the first lane's count, so it relies on both orders starting at
    // the same lane.
    s->engine().world().ForEachObject([&](engine::GameObject& g) {
        if (g.name() == "LaneCount" && g.activeInHierarchy())
            shown.push_back(g.Find("Text")->GetComponent<engine::Text>()->text);
    });
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "+" + std::to_string(start.front())) << "the badge says the count";
    // Three animals take their food: the lanes move up and fewer items hide under the bar.
    for (int c : {0, 1, 3}) ASSERT_TRUE(s->TapCell(c, 2, error)) << error;
    s->Settle(20);
    // Eaten food leaves foodList, so the shrinkage is the number taken. The assertion after it
    // stops the test if the taps fed nobody, since the bounds would then say nothing.
    int eaten = total - static_cast<int>(FoodMgr::Instance().foodList.size());
    ASSERT_GT(eaten, 0);
    EXPECT_LT(Sum(counts->Hidden()), Sum(start));
    // Removing one item can bring at most one other out of hiding. With 12 hidden and 3 eaten, the
    // new total must lie between 9 and 11.
    EXPECT_GE(Sum(counts->Hidden()), Sum(start) - eaten);
}

// What the badges count is not drawn, so the booster bar covers no food; an item drawn again as
// the queue moves it up out from under the bar.
TEST(LaneCounts, TheItemsUnderTheBarAreCountedNotDrawn) {
    PlayOptions o;
    o.level = 4;
    o.skipGuides = true;
    auto s = BootFresh(o);
    ASSERT_NE(s, nullptr);
    std::string error;
    ASSERT_TRUE(s->Click("MainWindow", "Root/BG/Start/btnStart", error)) << error;
    s->Settle(10);
    // Works out the covered items from their positions, apart from LaneCount's own bookkeeping, so
    // the two can be checked against each other. It reads foodDic anew on each call and so gives
    // the state before and after the taps.
    auto under = [] {
        std::vector<engine::GameObject*> out;
        engine::Camera* camera = engine::Camera::Main();
        for (auto& [lane, items] : FoodMgr::Instance().foodDic)
            for (FoodView* item : items) {
                // Two conversions are needed: world to screen pixels, then pixels to canvas units,
                // in which kHiddenBelow is measured. An item exactly on the limit is not under the
                // bar.
                glm::vec3 p = camera->WorldToScreenPoint(item->Trans->position());
                if (engine::UiHit::ScreenToCanvas({p.x, p.y}).y < LaneCount::kHiddenBelow) out.push_back(item->go.get());
            }
        return out;
    };
    std::vector<engine::GameObject*> hidden = under();
    ASSERT_FALSE(hidden.empty());
    for (engine::GameObject* g : hidden) EXPECT_FALSE(LaneCount::Drawn(*g)) << g->Path();
    for (auto& [lane, items] : FoodMgr::Instance().foodDic) EXPECT_TRUE(LaneCount::Drawn(*items.front()->go.get()));
    for (int c : {0, 1, 3}) ASSERT_TRUE(s->TapCell(c, 2, error)) << error;
    s->Settle(20);
    std::vector<engine::GameObject*> still = under();
    int cameUp = 0;
    // The pointers date from before the taps. An item that has gone inactive is skipped, and one
    // still in the second list has not come up yet; the rest must be drawn again.
    for (engine::GameObject* g : hidden)
        if (g->activeInHierarchy() && std::find(still.begin(), still.end(), g) == still.end()) {
            EXPECT_TRUE(LaneCount::Drawn(*g)) << g->Path() << " came out from under the bar";
            ++cameUp;
        }
    // Without this the loop could skip each item and the test would pass with nothing checked.
    EXPECT_GT(cameUp, 0);
}

// Across a landscape window the lanes run off its right edge: what goes past it is counted there,
// and each badge stands at that edge, in sight, at its lane's height.
TEST(LaneCounts, LanesRunningOffALandscapeWindowsRightEdgeCountWhatIsPastIt) {
    // The size is shared by the whole process and is set before the boot, so the game starts up in
    // the landscape window. The last line of the test puts the portrait size back for the tests
    // that follow.
    engine::Camera::ScreenSize() = {800, 450};
    PlayOptions o;
    o.level = 4;
    o.skipGuides = true;
    auto s = BootFresh(o);
    ASSERT_NE(s, nullptr);
    std::string error;
    ASSERT_TRUE(s->Click("MainWindow", "Root/BG/Start/btnStart", error)) << error;
    s->Settle(10);
    auto found = s->engine().world().FindObjectsOfType<LaneCount>();
    ASSERT_EQ(found.size(), 1u);
    const glm::vec2 canvas = engine::UiHit::CanvasSize(engine::Camera::ScreenSize());
    engine::Camera* camera = engine::Camera::Main();
    int past = 0;
    for (auto& [lane, items] : FoodMgr::Instance().foodDic)
        for (FoodView* item : items) {
            glm::vec3 p = camera->WorldToScreenPoint(item->Trans->position());
            glm::vec2 c = engine::UiHit::ScreenToCanvas({p.x, p.y});
            // Canvas x is measured from the middle, so the right edge is at half the width: on a
            // canvas 1000 wide, an item at 501 is past it and one at 500 is not.
            if (c.x > canvas.x / 2) {
                ++past;
                EXPECT_FALSE(LaneCount::Drawn(*item->go.get())) << "an item past the edge is counted, not drawn";
            }
        }
    ASSERT_GT(past, 0) << "level 4's lanes run off the right edge";
    // At least, not exactly: a lane's count also takes in items hidden for lying under the bar.
    EXPECT_GE(Sum(found.front()->Hidden()), past);
    int badges = 0;
    s->engine().world().ForEachObject([&](engine::GameObject& g) {
        if (g.name() != "LaneCount" || !g.activeInHierarchy()) return;
        ++badges;
        // A badge is a canvas object, so its position is compared directly, without the camera
        // conversion the food items need. It must stand in the strip of width kBadgeRoom just
        // inside the right edge.
        glm::vec3 at = g.transform().position();
        EXPECT_LE(at.x, canvas.x / 2) << "the badge is in sight";
        EXPECT_GT(at.x, canvas.x / 2 - LaneCount::kBadgeRoom);
        EXPECT_GT(at.y, LaneCount::kHiddenBelow) << "at its lane, not at the booster bar";
    });
    EXPECT_EQ(badges, static_cast<int>(FoodMgr::Instance().foodDic.size()));
    engine::Camera::ScreenSize() = {750, 1334};
}

}  // namespace

namespace {

// A control's rectangle on the canvas (x, y of the lower left corner, width, height).
glm::vec4 RectOf(engine::GameObject& o) {
    // An object without a RectTransform yields a rectangle of no size at the canvas origin instead
    // of a failure.
    auto* rect = o.GetComponent<engine::RectTransform>();
    return rect ? rect->CanvasRect() : glm::vec4(0.0f);
}
// In these rectangles z is the width and w the height. The comparisons are strict, so touching
// edges do not overlap: with one rectangle from x 0 to 10 and the next starting at 10, 10 < 10 is
// false.
bool Overlap(const glm::vec4& a, const glm::vec4& b) {
    return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
}

}  // namespace

// Over every shipped level's lanes, at every window size a player may have: the "+N" badges stand
// apart from each other and clear of the booster buttons.
TEST(LaneCounts, TheBadgesOfEveryShippedLevelStandApartAndClearOfTheBoosters) {
    struct Size {
        float w, h;
    };
    const Size sizes[] = {{450, 800}, {1920, 1080}, {800, 450}, {360, 640}};
    PlayOptions o;
    o.level = 5;
    o.skipGuides = true;
    auto s = BootFresh(o);
    ASSERT_NE(s, nullptr);
    std::string error;
    ASSERT_TRUE(s->Click("MainWindow", "Root/BG/Start/btnStart", error)) << error;
    s->Settle(10);
    const JsonMgr* layouts = JsonMgr::Current();
    ASSERT_TRUE(layouts && !layouts->levelDic.empty());
    std::vector<engine::GameObject*> boosters;
    s->engine().world().ForEachObject([&](engine::GameObject& g) {
        // A booster is known by having a Button and sitting directly under btnRoot. The list is
        // gathered once and used for all levels and sizes.
        if (g.GetComponent<engine::Button>() && g.parent() && g.parent()->name() == "btnRoot") boosters.push_back(&g);
    });
    ASSERT_EQ(boosters.size(), 5u) << "the booster bar's four buttons and the hint";
    int levelsWithBadges = 0, checked = 0;
    for (Size size : sizes) {
        // The window is resized in the running game, with no new boot. The frames stepped after
        // each SetLevel let the badges follow the new level and size before they are measured.
        engine::Camera::ScreenSize() = {size.w, size.h};
        for (const auto& [level, layout] : layouts->levelDic) {
            LevelMgr::Instance().SetLevel(level);
            s->Step(2);
            std::vector<engine::GameObject*> badges;
            s->engine().world().ForEachObject([&](engine::GameObject& g) {
                if (g.name() == "LaneCount" && g.activeInHierarchy()) badges.push_back(&g);
            });
            // Adds 1 for each pair of level and window size that shows a badge, so one level can
            // count up to four times.
            levelsWithBadges += !badges.empty();
            for (size_t i = 0; i < badges.size(); ++i) {
                ++checked;
                // Starting at i + 1 meets each pair once: four badges give 3 + 2 + 1 = 6
                // comparisons.
                for (size_t j = i + 1; j < badges.size(); ++j)
                    EXPECT_FALSE(Overlap(RectOf(*badges[i]), RectOf(*badges[j])))
                        << "level " << level << " at " << size.w << "x" << size.h << ": two badges run together";
                for (engine::GameObject* b : boosters)
                    if (b->activeInHierarchy())
                        EXPECT_FALSE(Overlap(RectOf(*badges[i]), RectOf(*b)))
                            << "level " << level << " at " << size.w << "x" << size.h << ": a badge covers " << b->name();
            }
        }
    }
    engine::Camera::ScreenSize() = {750, 1334};
    EXPECT_GT(levelsWithBadges, 0) << "some shipped lanes run under the bar";
    EXPECT_GT(checked, 0);
}
