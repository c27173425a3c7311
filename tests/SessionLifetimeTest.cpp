// A game booted after another in the same process: nothing of the first one's service layer or board is
// called into by the second (the consent and tracking events are the process's, the bundle that
// listened to them is not).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "DriverLeaks.h"
#include "Battle/AnimalMgr.h"
#include "Battle/FoodMgr.h"
#include "Boot/PlaySession.h"
#include "Data/RefTask.h"
#include "Park/ParkRandom.h"
#include "Scenario/Scenario.h"
#include "TestSupport.h"
#include "UI/WindowMgr.h"
#include "engine/GlRenderer.h"
#include "engine/Random.h"
#include "engine/Singletons.h"
#include "engine/Window.h"

namespace fs = std::filesystem;

TEST(SessionLifetime, ASecondBootInTheSameProcessStartsItsLevel) {
    for (int boot = 0; boot < 2; ++boot) {
        SCOPED_TRACE(boot);
        PlayOptions o;
        o.fresh = true;
        o.skipGuides = true;
        o.level = 8;
        std::string error;
        auto s = PlaySession::Boot(o, error);
        ASSERT_TRUE(s) << error;
        ASSERT_TRUE(s->Click("MainWindow", "Root/BG/Start/btnStart", error)) << error;
        s->Settle(5);  // the consent answer arrives in these frames
        EXPECT_TRUE(WindowMgr::Instance().IsOpen("BattleWindow"));
    }
}

// The random sequences are the session's: an unseeded second boot draws what a new process draws,
// on the board and in the park alike, whatever the first one drew.
TEST(SessionLifetime, ASecondBootDrawsTheSameRandomSequenceAsTheFirst) {
    std::vector<std::vector<int>> drawn;
    for (int boot = 0; boot < 2; ++boot) {
        PlayOptions o;
        o.fresh = true;
        o.skipGuides = true;
        std::string error;
        auto s = PlaySession::Boot(o, error);
        ASSERT_TRUE(s) << error;
        s->Settle(2);
        std::vector<int> values;
        for (int i = 0; i < 8; ++i) values.push_back(engine::Random::Range(0, 1000000));
        for (int i = 0; i < 8; ++i) values.push_back(ParkRandom::Range(0, 1000000));
        drawn.push_back(values);
        for (int i = 0; i < 100; ++i) engine::Random::Range(0, 10);  // the first session draws on
    }
    EXPECT_EQ(drawn[0], drawn[1]);
}

// A fresh session on the shipped content with level 8 started from home, or null (error says why).
static std::unique_ptr<PlaySession> StartShippedLevel8(std::string& error) {
    PlayOptions o;
    o.fresh = true;
    o.skipGuides = true;
    o.level = 8;
    auto s = PlaySession::Boot(o, error);
    if (!s || !s->Click("MainWindow", "Root/BG/Start/btnStart", error)) return nullptr;
    s->Settle(5);
    return s;
}

// A start at home after a start that played a board: the board managers hold nothing of the first
// start's level (they pointed into its freed layouts, and reading the state walked a board of
// whatever those bytes had become).
TEST(SessionLifetime, ASecondBootAtHomeHoldsNoBoardOfTheFirst) {
    std::string error;
    {
        auto s = StartShippedLevel8(error);
        ASSERT_TRUE(s) << error;
        ASSERT_GT(AnimalMgr::Instance().Columns(), 0);
        ASSERT_GT(FoodMgr::Instance().foodDic.size(), 0u);
    }
    PlayOptions o;
    o.fresh = true;
    o.level = 8;
    auto s = PlaySession::Boot(o, error);
    ASSERT_TRUE(s) << error;
    s->Settle(5);
    EXPECT_TRUE(WindowMgr::Instance().IsOpen("MainWindow"));
    EXPECT_EQ(AnimalMgr::Instance().curLevels, nullptr);
    EXPECT_EQ(FoodMgr::Instance().curLevels, nullptr);
    EXPECT_EQ(AnimalMgr::Instance().Columns(), 0);
}

// Two sessions one after the other in one process, each playing a level, the second on other content
// (its own task table, its own layouts): the second holds only what it made itself. What the first
// made went with it, and nothing was made outside either.
TEST(SessionLifetime, ASecondSessionOnOtherContentPlaysFromNothing) {
    TempDir tmp;
    fs::create_directories(tmp.path() / "content/refdata");
    std::ofstream(tmp.path() / "content/refdata/task.tsv") << "Tasks of the second content\nTaskId\tTaskType\tCondition\n"
                                                             "9\tBestScore\t100\n3\tBestScore\t60\n";
    std::string error;
    {
        auto s = StartShippedLevel8(error);
        ASSERT_TRUE(s) << error;
        Scenario sc(*s);
        ASSERT_EQ(sc.AutoplayLevel(600).result, "won");
        ASSERT_GT(RefTask::cacheMap().size(), 2u) << "the shipped tasks";
    }
    EXPECT_EQ(&engine::SingletonScope::Current(), &engine::SingletonScope::Default());
    EXPECT_EQ(engine::SingletonScope::Default().Count(), 0u) << "made outside the session";

    PlayOptions o;
    o.fresh = true;
    o.skipGuides = true;
    o.level = 2;
    o.content = {tmp.path() / "content"};
    o.layouts = fs::path(TestContent()).parent_path() / "content-layouts/Json/A.json";
    auto s = PlaySession::Boot(o, error);
    ASSERT_TRUE(s) << error;
    // An early level starts at once: its board is the layout given to this session, and the tables
    // are this content's, in its order.
    EXPECT_EQ(AnimalMgr::Instance().Columns(), 3);
    std::vector<int32_t> tasks;
    for (auto& [id, row] : RefTask::cacheMap()) tasks.push_back(id);
    EXPECT_EQ(tasks, (std::vector<int32_t>{9, 3}));
    EXPECT_EQ(Scenario(*s).AutoplayLevel(600).result, "won");
}

// The windowed game, twice in one process (an offscreen window with its GL renderer each time): the
// second boot draws its home screen as the first did.
TEST(SessionLifetime, TheWindowedGameBootsTwiceInOneProcess) {
    GlDriverAllocationsIgnored driver;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    for (int boot = 0; boot < 2; ++boot) {
        SCOPED_TRACE(boot);
        engine::Window window;
        if (!window.Open(engine::WindowOptions{})) GTEST_SKIP() << "no offscreen window here";
        auto renderer = std::make_unique<engine::GlRenderer>();
        ASSERT_TRUE(renderer->Init(window.offscreen()));
        PlayOptions o;
        o.fresh = true;
        o.level = 8;
        std::string error;
        auto s = PlaySession::Boot(o, error, std::move(renderer), true);
        ASSERT_TRUE(s) << error;
        s->Settle(5);
        s->engine().Render(window.width(), window.height());
        EXPECT_TRUE(WindowMgr::Instance().IsOpen("MainWindow"));
        EXPECT_TRUE(s->ErrorLines().empty()) << s->ErrorLines().front();
    }
}
