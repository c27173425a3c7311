// The lanes say how much food runs on under the booster bar.
#include <gtest/gtest.h>

#include <numeric>

#include "Battle/FoodMgr.h"
#include "TestSupport.h"
#include "UI/LaneCount.h"
#include "engine/GameObject.h"
#include "engine/Text.h"

namespace {

int Sum(const std::vector<int>& v) { return std::accumulate(v.begin(), v.end(), 0); }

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
    std::vector<int> start = counts->Hidden();
    ASSERT_EQ(start.size(), FoodMgr::Instance().foodDic.size());
    int total = static_cast<int>(FoodMgr::Instance().foodList.size());
    EXPECT_GT(Sum(start), 0) << "level 4's lanes run under the bar";
    EXPECT_LT(Sum(start), total) << "the front items are in sight";
    std::vector<std::string> shown;
    s->engine().world().ForEachObject([&](engine::GameObject& g) {
        if (g.name() == "LaneCount" && g.activeInHierarchy())
            shown.push_back(g.Find("Text")->GetComponent<engine::Text>()->text);
    });
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "+" + std::to_string(start.front())) << "the badge says the count";
    // Three animals take their food: the lanes move up and fewer items hide under the bar.
    for (int c : {0, 1, 3}) ASSERT_TRUE(s->TapCell(c, 2, error)) << error;
    s->Settle(20);
    int eaten = total - static_cast<int>(FoodMgr::Instance().foodList.size());
    ASSERT_GT(eaten, 0);
    EXPECT_LT(Sum(counts->Hidden()), Sum(start));
    EXPECT_GE(Sum(counts->Hidden()), Sum(start) - eaten);
}

}  // namespace
