// Play allocates nothing: the steps after a player's taps (animals walking to their slots, food
// walking to them, meals, animals leaving, lanes moving up, tweens, sounds, the heart countdown's
// saves and the services' update) take no heap allocation once the level has been played once. This
// binary counts every operator new of its process, so it runs apart from the other tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../bench/AllocCounter.h"
#include "Battle/AnimalView.h"
#include "Battle/AutoPlayer.h"
#include "Battle/FoodMgr.h"
#include "Battle/LevelMgr.h"
#include "Boot/PlaySession.h"
#include "engine/Log.h"

namespace {

constexpr int kSteps = 600;  // ten seconds: walks, meals, animals leaving, the lanes moving up

// The level built anew, three animals sent off, and the allocations of the steps that follow.
uint64_t AllocationsOfAPlay(PlaySession& session, int level) {
    LevelMgr::Instance().SetLevel(level);
    session.Settle(5);
    for (int i = 0; i < 3; ++i)
        if (AnimalView* v = AutoPlayer::Choose()) v->OnClick();
    auto& eng = session.engine();
    const size_t foodBefore = FoodMgr::Instance().foodList.size();
    const uint64_t before = alloccount::Count();
    for (int i = 0; i < kSteps; ++i) eng.Step();
    const uint64_t made = alloccount::Count() - before;
    // The steps played: food left the lanes for the animals.
    EXPECT_GT(foodBefore, FoodMgr::Instance().foodList.size()) << "level " << level;
    return made;
}

class AllocationsInPlay : public ::testing::TestWithParam<int> {};

TEST_P(AllocationsInPlay, NoneInTheStepsAfterTheTaps) {
    const int level = GetParam();
    engine::Log::SetMinLevel(engine::LogLevel::Warning);
    PlayOptions o;
    o.fresh = true;
    o.level = level;
    o.skipGuides = true;
    std::string error;
    auto session = PlaySession::Boot(o, error);
    ASSERT_TRUE(session) << error;
    ASSERT_TRUE(session->Click("MainWindow", "Root/BG/Start/btnStart", error)) << error;
    session->Settle(5);
    // The first play loads its sounds and gives the pools, lists and tweens their room.
    const uint64_t first = AllocationsOfAPlay(*session, level);
    const uint64_t again = AllocationsOfAPlay(*session, level);
    EXPECT_EQ(again, 0u) << "level " << level << ": " << again << " allocations in " << kSteps
                         << " steps of play (the first play made " << first << ")";
}

// A small board and the largest shipped one.
INSTANTIATE_TEST_SUITE_P(Levels, AllocationsInPlay, ::testing::Values(4, 30));

}  // namespace
