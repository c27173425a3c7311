// The bot plays every shipped level from its layout and must win each one without boosters.
#include <gtest/gtest.h>

#include "Battle/AnimalMgr.h"
#include "Battle/AutoPlayer.h"
#include "Battle/FoodMgr.h"
#include "Battle/LevelMgr.h"
#include "Data/JsonMgr.h"
#include "TestSupport.h"

namespace {

TEST(AutoPlay, EveryShippedLevelIsWonWithoutBoosters) {
    GameHarness game;
    game.Boot();
    auto* json = JsonMgr::Instance();
    ASSERT_GE(json->levelDic.size(), 30u);
    std::string failures;
    for (auto& [level, layout] : json->levelDic) {
        LevelMgr::Instance().GetCurWorldInfo()->ResetBlockState();  // as a level start does
        LevelMgr::Instance().SetLevel(level);  // the board and the queue are rebuilt for it
        ASSERT_EQ(AnimalMgr::Instance().curLevels, &layout);
        std::vector<std::pair<int, int>> taps;
        auto result = AutoPlayer::PlayCurrentBoard(game.engine(), 600, &taps);
        if (result != AutoPlayer::Result::Won)
            failures += "level " + std::to_string(level) + ": " + AutoPlayer::ResultName(result) + " after " +
                        std::to_string(taps.size()) + " taps\n";
    }
    EXPECT_TRUE(failures.empty()) << failures;
}

}  // namespace
