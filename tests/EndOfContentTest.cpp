// The end of the levels: once every shipped level is won the home screen says so and its start
// takes no heart and builds nothing; the saved level is kept, so play goes on once a later level
// ships.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "Battle/AnimalMgr.h"
#include "Battle/LevelMgr.h"
#include "Boot/GameBoot.h"
#include "Boot/PlaySession.h"
#include "Frame/LocalSave.h"
#include "Frame/Send.h"
#include "TestSupport.h"
#include "Scenario/Scenario.h"
#include "LossLayouts.h"
#include "UI/WindowMgr.h"
#include "UI/Windows/MainWindow.h"

namespace {

// The number of levels the content ships.
constexpr int kLastShippedLevel = 220;


// Home says every level is done; neither its start nor a start message takes a heart or leaves home.
void ExpectEndOfContent(PlaySession& s, int level, const nlohmann::json& errors = nlohmann::json::array()) {
    auto* home = MainWindow::Instance();
    EXPECT_TRUE(LevelMgr::Instance().AllLevelsDone());
    ASSERT_TRUE(Open("MainWindow")) << "the home screen stays, whatever the level";
    EXPECT_EQ(LevelMgr::Instance().sceneType, SceneType::Scene) << "home, not inside a level";
    EXPECT_TRUE(home->doneGo->activeInHierarchy());
    EXPECT_EQ(home->txtDoneTitle->text, "EVERY LEVEL DONE!");
    EXPECT_FALSE(home->startGo->activeSelf());
    int hearts = LevelMgr::Instance().HeartNum();
    std::string error;
    EXPECT_FALSE(s.Click("MainWindow", "Root/BG/Start/btnStart", error)) << "no start button to press";
    home->OnStartClick();
    Send::SendMsg(SendType::OnGameStart);  // as a retry would send it
    s.Settle(5);
    EXPECT_EQ(LevelMgr::Instance().HeartNum(), hearts);
    EXPECT_FALSE(Open("BattleWindow"));
    EXPECT_TRUE(AnimalMgr::Instance().animalList.empty()) << "no board is built";
    EXPECT_FALSE(Open("ChangeMaskWindow"));
    EXPECT_TRUE(Open("MainWindow"));
    EXPECT_EQ(LevelMgr::Instance().Level(), level);
    EXPECT_EQ(LocalSave::GetInt("LEVEL", 0), level) << "the saved level is kept for the levels to come";
    EXPECT_EQ(Scenario(s).Dump()["result"], "done");
    EXPECT_EQ(Scenario(s).AutoplayLevel(600).result, "done") << "the bot finds nothing to play";
    EXPECT_EQ(LevelMgr::Instance().HeartNum(), hearts);
    EXPECT_EQ(Scenario(s).Dump()["errors"], errors);
}

struct ContentCase {
    const char* name;
    std::optional<int> layouts;  // that many test levels, else the shipped ones
    int level;
    bool done;
    std::optional<int> kept = std::nullopt;  // the level the save holds after the start, when not `level`
};

void PrintTo(const ContentCase& c, std::ostream* os) { *os << c.name; }

class EndOfContent : public ::testing::TestWithParam<ContentCase> {};

TEST_P(EndOfContent, IsAStateOfItsOwnUntilTheLevelShips) {
    const ContentCase& c = GetParam();
    TempDir dir;
    PlayOptions o;
    o.fresh = true;
    o.skipGuides = true;
    o.level = c.level;
    if (c.layouts) o.layouts = WriteLossLayouts(dir, *c.layouts);
    std::string error;
    auto s = PlaySession::Boot(o, error);
    ASSERT_TRUE(s) << error;
    s->Settle(2);
    if (c.done) {
        nlohmann::json errors = nlohmann::json::array();
        if (c.kept)
            errors.push_back("LevelMgr: stored LEVEL " + std::to_string(c.level) + " is outside 1.." + std::to_string(*c.kept) +
                             "; using " + std::to_string(*c.kept));
        ExpectEndOfContent(*s, c.kept.value_or(c.level), errors);
        return;
    }
    // The same save with the level shipped: it plays as any other.
    EXPECT_FALSE(LevelMgr::Instance().AllLevelsDone());
    if (c.level >= 4) {
        EXPECT_FALSE(MainWindow::Instance()->doneGo->activeSelf());
        ASSERT_TRUE(s->Click("MainWindow", "Root/BG/Start/btnStart", error)) << error;
        s->Settle(5);
        EXPECT_TRUE(Open("BattleWindow"));
        EXPECT_EQ(LevelMgr::Instance().HeartNum(), 4);
    }
    EXPECT_EQ(AnimalMgr::Instance().animalList.size(), 12u);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, EndOfContent,
    ::testing::Values(ContentCase{"PastTheShippedLevels", std::nullopt, kLastShippedLevel + 1, true},
                      ContentCase{"FarPastTheShippedLevels", std::nullopt, 999, true, kLastShippedLevel + 1},
                      ContentCase{"PastAShortList", 6, 7, true},
                      ContentCase{"PastAListOfTwoAmongTheFirstLevels", 2, 3, true},
                      ContentCase{"ThatLevelShipped", 8, 7, false},
                      ContentCase{"ThatFirstLevelShipped", 4, 3, false}),
    [](const ::testing::TestParamInfo<ContentCase>& i) { return std::string(i.param.name); });

// A stored level no play reaches (before the first, or beyond the one after the last) is brought to
// the nearest level there is at the start, said, and saved so.
TEST(StoredLevel, OutsideTheLevelsIsBroughtToTheNearestOne) {
    struct Case { int stored; int want; const char* logged; };
    const Case cases[] = {
        {0, 1, "LevelMgr: stored LEVEL 0 is below 1; using 1"},
        {-7, 1, "LevelMgr: stored LEVEL -7 is below 1; using 1"},
        {std::numeric_limits<int>::min(), 1, "LevelMgr: stored LEVEL -2147483648 is below 1; using 1"},
        {kLastShippedLevel + 2, kLastShippedLevel + 1, "LevelMgr: stored LEVEL 222 is outside 1..221; using 221"},
        {std::numeric_limits<int>::max(), kLastShippedLevel + 1,
         "LevelMgr: stored LEVEL 2147483647 is outside 1..221; using 221"},
        {1, 1, nullptr},
        {kLastShippedLevel + 1, kLastShippedLevel + 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        PlayOptions o;
        o.fresh = true;
        o.skipGuides = true;
        o.level = c.stored;
        engine::ScopedLogCapture log;
        std::string error;
        auto s = PlaySession::Boot(o, error);
        ASSERT_TRUE(s) << error;
        s->Settle(3);
        EXPECT_EQ(LevelMgr::Instance().Level(), c.want);
        EXPECT_EQ(LocalSave::GetInt("LEVEL", 0), c.want) << "saved mended";
        if (c.logged) EXPECT_EQ(log.Count(c.logged), 1u) << "said once";
        else EXPECT_FALSE(log.Contains("stored LEVEL"));
        if (c.want == 1) EXPECT_FALSE(AnimalMgr::Instance().animalList.empty()) << "the first level's board is built";
    }
}

TEST(EndOfContentPlay, WinningTheLastShippedLevelEndsOnTheDoneHomeScreen) {
    PlayOptions o;
    o.fresh = true;
    o.skipGuides = true;
    o.level = kLastShippedLevel;
    std::string error;
    auto s = PlaySession::Boot(o, error);
    ASSERT_TRUE(s) << error;
    ASSERT_FALSE(LevelMgr::Instance().AllLevelsDone());
    auto run = Scenario(*s).AutoplayLevel(900);
    ASSERT_EQ(run.result, "won");
    EXPECT_EQ(LevelMgr::Instance().HeartNum(), 5) << "the heart paid for the last level comes back with the win";
    Scenario(*s).CollectWin(nullptr);
    EXPECT_EQ(LevelMgr::Instance().HeartNum(), 5) << "and only once";
    ExpectEndOfContent(*s, kLastShippedLevel + 1);
}

// A list that ends among the first levels, which are played without a home screen: winning its last
// level still ends at home.
TEST(EndOfContentPlay, WinningTheLastOfTheFirstLevelsEndsOnTheDoneHomeScreen) {
    TempDir dir;
    nlohmann::json shipped = nlohmann::json::parse(std::ifstream(GameBoot::ShippedContent() / "Json/Levels_01.json"));
    shipped["o_list"].erase(shipped["o_list"].begin() + 2, shipped["o_list"].end());
    std::ofstream(dir / "two.layout.json") << shipped.dump();
    PlayOptions o;
    o.fresh = true;
    o.skipGuides = true;
    o.level = 2;
    o.layouts = dir / "two.layout.json";
    std::string error;
    auto s = PlaySession::Boot(o, error);
    ASSERT_TRUE(s) << error;
    ASSERT_EQ(Scenario(*s).AutoplayLevel(900).result, "won");
    Scenario(*s).CollectWin(nullptr);
    s->Settle(5);
    ExpectEndOfContent(*s, 3);
}

}  // namespace
