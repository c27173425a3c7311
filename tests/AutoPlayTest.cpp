// The bot plays every shipped level from its layout and must win each one without boosters.
#include <gtest/gtest.h>

#include "Battle/AnimalMgr.h"
#include "Boot/PlaySession.h"
#include "Data/JsonMgr.h"
#include "Scenario/Scenario.h"

namespace {

// One process per level, so the levels are played side by side.
class AutoPlayLevel : public ::testing::TestWithParam<int> {};

TEST_P(AutoPlayLevel, IsWonWithoutBoosters) {
    const int level = GetParam();
    PlayOptions o;
    o.fresh = true;
    o.level = level;
    std::string error;
    auto session = PlaySession::Boot(o, error);
    ASSERT_TRUE(session) << error;
    auto* json = JsonMgr::Instance();
    ASSERT_GE(json->levelDic.size(), 30u) << "the shipped content has at least 30 levels";
    const o_Levels* layout = json->LayoutOf(level);
    ASSERT_NE(layout, nullptr);
    // From level 4 the bot starts the level from the home screen, which builds its board.
    auto run = Scenario(*session).AutoplayLevel(600);
    ASSERT_EQ(AnimalMgr::Instance().curLevels, layout);
    EXPECT_EQ(run.result, "won") << "level " << level << ": " << run.result << " after " << run.taps << " taps";
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, AutoPlayLevel, ::testing::Range(1, 31));

}  // namespace
