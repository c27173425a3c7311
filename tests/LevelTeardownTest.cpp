// Leaving or restarting a level while food is on its way to the animals: the board is taken down
// in one order, nothing that was on it is touched afterwards, and the next board plays normally.
#include <gtest/gtest.h>

#include "Battle/AnimalMgr.h"
#include "Battle/FoodMgr.h"
#include "Battle/LevelMgr.h"
#include "Boot/PlaySession.h"
#include "Frame/Send.h"
#include "Scenario/PlayScript.h"
#include "Scenario/Scenario.h"
#include "UI/WindowMgr.h"

namespace {

struct LeaveCase {
    const char* name;
    // Run on level 5 after three front animals were tapped and the food started walking.
    const char* leave;
    // Whether the way out ends at home (else on a fresh board of the same level).
    bool endsAtHome;
};

// "send OnGameStart" is the bus message the start and retry buttons send; the rest are script lines.
// "ThenStartAtOnce" presses start as soon as the scene change's mask lets taps through (0.7 s).
const LeaveCase kLeaveCases[] = {
    {"SettingsExit", "click BattleWindow Root/btnHome\nclick SettingWindow Root/BG2/btnExit\n", true},
    {"SettingsExitThenStartAtOnce",
     "click BattleWindow Root/btnHome\nclick SettingWindow Root/BG2/btnExit\nwait 0.7\n"
     "click MainWindow Root/BG/Start/btnStart\n",
     false},
    {"GameStartMidFlight", "send OnGameStart\n", false},
};

class OnLevel5 : public ::testing::Test {
protected:
    void SetUp() override {
        PlayOptions o;
        o.fresh = true;
        o.level = 5;
        o.skipGuides = true;
        std::string error;
        s = PlaySession::Boot(o, error);
        ASSERT_TRUE(s) << error;
    }
    void Script(const std::string& text) {
        std::string error;
        auto commands = PlayScript::Parse(text, "teardown", error);
        ASSERT_TRUE(commands) << error;
        auto out = Scenario(*s).RunAll(*commands);
        ASSERT_TRUE(out.ok) << out.message;
    }
    void Leave(const std::string& text) {
        if (text.rfind("send OnGameStart", 0) == 0) {
            Send::SendMsg(SendType::OnGameStart);
            return;
        }
        Script(text);
    }
    std::unique_ptr<PlaySession> s;
};

class LevelTeardownTest : public OnLevel5, public ::testing::WithParamInterface<LeaveCase> {};
class LevelTeardownAnyOrder : public OnLevel5 {};

// Three front animals tapped, their food on its way.
const char* const kFoodWalking = "click MainWindow Root/BG/Start/btnStart\nsettle\ntap 0 3\ntap 1 3\ntap 2 3\nwait 0.6\n";

TEST_P(LevelTeardownTest, FoodOnItsWayIsTakenDownWithTheBoard) {
    const LeaveCase& c = GetParam();
    Script(kFoodWalking);
    auto& food = FoodMgr::Instance();
    ASSERT_FALSE(food.foodOutList.empty()) << "food is walking to the animals when the level is left";
    Leave(c.leave);
    s->Settle(20);
    ASSERT_TRUE(s->Quiet()) << "the board came to rest after leaving";

    EXPECT_TRUE(food.foodOutList.empty()) << "no food from the old board is still on its way";
    EXPECT_TRUE(food.waitAnimalList.empty()) << "no animal of the old board is waiting for food";
    EXPECT_EQ(LevelMgr::Instance().Level(), 5);
    EXPECT_EQ(WindowMgr::Instance().IsOpen("MainWindow"), c.endsAtHome);
    EXPECT_EQ(Scenario(*s).Dump()["errors"], nlohmann::json::array());

    // The board left behind is the level as at its start, and it plays to a win.
    if (c.endsAtHome) Script("click MainWindow Root/BG/Start/btnStart\nsettle\n");
    auto& animals = AnimalMgr::Instance();
    for (int col = 0; col < animals.Columns(); ++col) {
        AnimalView* front = animals.At(col, animals.Rows() - 1);
        ASSERT_TRUE(front) << "column " << col;
        EXPECT_EQ(front->animalState(), AnimalState::CanMove) << "column " << col;
        EXPECT_EQ(front->manCount, 0) << "column " << col << " has eaten nothing yet";
    }
    auto run = Scenario(*s).AutoplayLevel(600);
    EXPECT_EQ(run.result, "won");
}

INSTANTIATE_TEST_SUITE_P(Level5, LevelTeardownTest, ::testing::ValuesIn(kLeaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Whatever the order of a rebuild, food holds its eater by handle: when the animals alone are rebuilt
// under walking food, the food arrives at nobody, goes back to the pool and feeds no new animal.
TEST_F(LevelTeardownAnyOrder, FoodWhoseEaterLeftTheBoardFeedsNobody) {
    Script(kFoodWalking);
    auto& food = FoodMgr::Instance();
    ASSERT_FALSE(food.foodOutList.empty());
    AnimalMgr::Instance().FreshAnimal();
    s->Settle(20);
    ASSERT_TRUE(s->Quiet());

    EXPECT_TRUE(food.foodOutList.empty()) << "every walking item arrived and was put away";
    EXPECT_EQ(Scenario(*s).Dump()["errors"], nlohmann::json::array());
    auto& animals = AnimalMgr::Instance();
    for (int col = 0; col < animals.Columns(); ++col) {
        AnimalView* front = animals.At(col, animals.Rows() - 1);
        ASSERT_TRUE(front) << "column " << col;
        EXPECT_EQ(front->animalState(), AnimalState::CanMove) << "column " << col;
        EXPECT_EQ(front->manCount, 0) << "column " << col << " was fed by food meant for an animal gone";
    }
}

}  // namespace
