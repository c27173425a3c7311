// The bot plays every shipped level from its layout and must win each one without boosters.
#include <gtest/gtest.h>

#include "Battle/AnimalMgr.h"
#include "Battle/AutoPlayer.h"
#include "Battle/FoodMgr.h"
#include "Battle/LevelMgr.h"
#include "Data/JsonMgr.h"
#include "TestSupport.h"

namespace {

// One process per level, so the levels are played side by side.
class AutoPlayLevel : public ::testing::TestWithParam<int> {};

TEST_P(AutoPlayLevel, IsWonWithoutBoosters) {
    const int level = GetParam();
    GameHarness game;
    game.Boot();
    auto* json = JsonMgr::Instance();
    ASSERT_GE(json->levelDic.size(), 30u) << "the shipped content has at least 30 levels";
    const o_Levels* layout = json->LayoutOf(level);
    ASSERT_NE(layout, nullptr);
    LevelMgr::Instance().SetLevel(level);  // the board and the queue are rebuilt for it
    ASSERT_EQ(AnimalMgr::Instance().curLevels, layout);
    std::vector<std::pair<int, int>> taps;
    auto result = AutoPlayer::PlayCurrentBoard(game.engine(), 600, &taps);
    EXPECT_EQ(result, AutoPlayer::Result::Won)
        << "level " << level << ": " << AutoPlayer::ResultName(result) << " after " << taps.size() << " taps";
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, AutoPlayLevel, ::testing::Range(1, 31));

}  // namespace
