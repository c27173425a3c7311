// A won level as the player sees it: the currency counters count up as the reward's icons land.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Battle/AnimalMgr.h"
#include "Battle/AnimalView.h"
#include "Battle/FoodMgr.h"
#include "Battle/LevelMgr.h"
#include "Battle/LevelStars.h"
#include "Battle/WorldInfo.h"
#include "Data/GameTypes.h"
#include "Frame/LocalSave.h"
#include "Logic/ScoreMgr.h"
#include "Battle/ToolMgr.h"
#include "Frame/Screens.h"
#include "Frame/Send.h"
#include "Logic/CurrencyMgr.h"
#include "TestSupport.h"
#include "SDK/Services/AdNetwork.h"
#include "UI/Windows/FailWindow.h"
#include "UI/Windows/SuccessWindow.h"
#include "UI/Windows/TopWindow.h"
#include "UI/LossShade.h"
#include "UI/WinFlourish.h"
#include "engine/Camera.h"

namespace {

class Celebration : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<GameHarness>();
        game->Boot();
        WindowMgr::Instance().InstallAsScreens();
        game->engine().RunSeconds(3);  // the service layer starts and loads its advertisements
    }
    void TearDown() override { Screens::Install({}); }
    // The level is lost and continued for an advertisement watched to its end.
    void Continue() {
        Send::SendMsg(SendType::OnGameFail);
        ASSERT_TRUE(Open("FailWindow"));
        FailWindow::Instance()->btnContinue->Click();
        auto& ads = QuibGames::Bundles::Services::AdNetwork::Instance();
        ASSERT_TRUE(ads.IsShowing());
        for (int frame = 0; frame < 600 && ads.IsShowing(); ++frame) game->Step();
        game->engine().RunSeconds(0.5);
        ASSERT_FALSE(Open("FailWindow"));
    }
    std::unique_ptr<GameHarness> game;
};

// What the currency bar reads for gold and diamonds, as numbers.
struct Shown {
    double gold, diamonds;
};
Shown Counters() {
    auto* top = TopWindow::Instance();
    return {std::stod(top->txtGold->text), std::stod(top->txtDiamond->text)};
}

// The reward is paid at the tap, but each counter keeps the old amount until the first icon lands,
// counts up as the others land and reads the new amount just as the last one lands.
TEST_F(Celebration, TheCountersCountUpAsTheRewardsIconsLand) {
    auto& money = CurrencyMgr::Instance();
    money.SetGold(100);
    money.SetDiamond(7);
    LevelMgr::Instance().SetLevel(5);
    WindowMgr::Instance().OpenWindow("SuccessWindow");
    auto* win = SuccessWindow::Instance();
    game->engine().RunSeconds(0.5);
    ASSERT_TRUE(TopWindow::Instance()->txtGold);
    win->btnNext->Click();
    ASSERT_EQ(money.Gold(), 125.0) << "the money itself is paid at once";
    ASSERT_EQ(money.Diamond(), 57.0);
    auto* top = TopWindow::Instance();
    const int gold = static_cast<int>(CurrencyType::Gold), diamond = static_cast<int>(CurrencyType::Diamond);
    EXPECT_EQ(top->IconsToLand(gold), 5);
    EXPECT_EQ(top->IconsToLand(diamond), 5);
    game->Step();
    EXPECT_EQ(Counters().gold, 100.0) << "no icon has landed yet";
    EXPECT_EQ(Counters().diamonds, 7.0);
    std::vector<double> seen{Counters().gold};
    bool goldLanded = false, diamondsLanded = false;
    for (int frame = 0; frame < 4 * 60 && !(goldLanded && diamondsLanded); ++frame) {
        game->Step();
        const Shown now = Counters();
        if (now.gold != seen.back()) seen.push_back(now.gold);
        if (!goldLanded) {
            goldLanded = top->IconsToLand(gold) == 0;
            if (goldLanded) EXPECT_EQ(now.gold, 125.0) << "the last icon brings the rest";
            else EXPECT_LT(now.gold, 125.0) << "an icon is still on its way, frame " << frame;
        }
        if (!diamondsLanded) {
            diamondsLanded = top->IconsToLand(diamond) == 0;
            if (diamondsLanded) EXPECT_EQ(now.diamonds, 57.0);
            else EXPECT_LT(now.diamonds, 57.0) << "frame " << frame;
        }
    }
    EXPECT_TRUE(goldLanded && diamondsLanded) << "every icon lands";
    EXPECT_GE(seen.size(), 4u) << "the gold counter counts up in steps, not at once";
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]) << "it only counts up";
}

// A plain icon flight (the calendar's, the park's) shows its amount at once, as before.
TEST_F(Celebration, AFlightWithoutAnAmountHoldsNothingBack) {
    auto* top = TopWindow::Instance();
    CurrencyMgr::Instance().SetGold(40);
    Send::SendMsg(SendType::ShowFlyCoin, glm::vec3(0.0f), 5, CurrencyType::Gold);
    EXPECT_EQ(top->IconsToLand(static_cast<int>(CurrencyType::Gold)), 0);
    EXPECT_EQ(Counters().gold, 40.0);
}

// The level's score, the best score (kept in the save) and the level number are on the window.
TEST_F(Celebration, TheWindowShowsTheLevelItsScoreAndTheStoredBestScore) {
    LevelMgr::Instance().SetLevel(6);
    Send::SendMsg(SendType::OnLevelChange);  // a new board: its score starts from nothing
    for (int i = 0; i < 6; ++i) Send::SendMsg(SendType::OnAnimalOut);
    auto* win = SuccessWindow::Instance();
    WindowMgr::Instance().OpenWindow("SuccessWindow");
    EXPECT_EQ(win->txtLevel->text, "LEVEL 6");
    EXPECT_EQ(win->txtScore->text, "Score 60");
    EXPECT_EQ(win->txtBest->text, "Best 60");
    EXPECT_EQ(LocalSave::GetInt(TaskType::BestScore, 0), 60) << "the best score is saved";
    WindowMgr::Instance().CloseWindow("SuccessWindow");
    game->engine().RunSeconds(0.5);

    // The next board scores less: its own score, and the best still the first one's.
    Send::SendMsg(SendType::OnLevelChange);
    for (int i = 0; i < 3; ++i) Send::SendMsg(SendType::OnAnimalOut);
    WindowMgr::Instance().OpenWindow("SuccessWindow");
    EXPECT_EQ(win->txtScore->text, "Score 30");
    EXPECT_EQ(win->txtBest->text, "Best 60");
    EXPECT_EQ(ScoreMgr::Instance().BestScore(), 60);
}

TEST(LevelStarsRule, StarsFallWithEachHelp) {
    struct Case {
        int helps, stars;
    };
    for (Case c : {Case{0, 3}, Case{1, 2}, Case{2, 1}, Case{3, 1}, Case{10, 1}})
        EXPECT_EQ(LevelStars::StarsFor(c.helps), c.stars) << c.helps << " helps";
}

// The stars the window shows come from the help the level on the board took: boosters used and
// continues bought, not boosters bought or claimed, and a new board starts from three again.
TEST_F(Celebration, TheStarsShownCountTheHelpTheLevelTook) {
    struct Case {
        const char* what;
        int used, bought, continues, stars;
    };
    const Case cases[] = {
        {"no help", 0, 0, 0, 3},
        {"boosters bought only", 0, 3, 0, 3},
        {"one booster used", 1, 0, 0, 2},
        {"one continue", 0, 0, 1, 2},
        {"a booster and a continue", 1, 0, 1, 1},
        {"three boosters", 3, 1, 0, 1},
    };
    LevelMgr::Instance().SetLevel(9);
    auto* world = LevelMgr::Instance().worldInfo.get();
    ASSERT_TRUE(world);
    for (const Case& c : cases) {
        Send::SendMsg(SendType::OnLevelChange);
        world->AddPropNum(PropType::Magnet, c.bought + c.used);
        for (int i = 0; i < c.used; ++i) world->AddPropNum(PropType::Magnet, -1);
        for (int i = 0; i < c.continues; ++i) Continue();
        WindowMgr::Instance().OpenWindow("SuccessWindow");
        EXPECT_EQ(SuccessWindow::Instance()->StarsShown(), c.stars) << c.what;
        WindowMgr::Instance().CloseWindow("SuccessWindow");
        game->engine().RunSeconds(0.5);
    }
}

// One animal on a three by two board, and the food it eats.
PlayOptions OneLeaver() {
    PlayOptions o;
    o.skipGuides = true;
    o.layouts = std::filesystem::path(MUNCHLANE_GOLDEN_DIR) / "one_leaver.layout.json";
    return o;
}

// The board celebrates from the moment its last animal has eaten and walks off, and the flourish is
// over by the time the success window opens, at the same step as without it.
TEST(WinFlourishTest, TheBoardCelebratesWhileTheLastAnimalLeavesAndIsOverBeforeTheWindow) {
    auto s = BootFresh(OneLeaver());
    ASSERT_NE(s, nullptr);
    auto found = s->engine().world().FindObjectsOfType<WinFlourish>();
    ASSERT_EQ(found.size(), 1u);
    WinFlourish* flourish = found.front();
    s->Step(30);
    EXPECT_LT(flourish->Since(), 0.0);
    EXPECT_EQ(flourish->PiecesShown(), 0) << "nothing celebrates on a board still to play";
    std::string error;
    ASSERT_TRUE(s->TapCell(1, 1, error)) << error;
    int frame = 0, started = -1, opened = -1, most = 0;
    for (; frame < 20 * 60 && opened < 0; ++frame) {
        s->Step();
        if (started < 0 && flourish->Since() >= 0) {
            started = frame;
            EXPECT_FALSE(Open("SuccessWindow")) << "the flourish comes first";
        }
        most = std::max(most, flourish->PiecesShown());
        if (Open("SuccessWindow")) opened = frame;
    }
    ASSERT_GE(started, 0) << "the flourish played";
    ASSERT_GE(opened, 0) << "the level was won";
    EXPECT_GE((opened - started) * engine::Clock::kFixedStep, WinFlourish::kBannerTime)
        << "the whole flourish plays before the window opens";
    EXPECT_GT(most, 6 + WinFlourish::kConfetti / 2) << "stars over the cells, confetti and the words at once";
    s->Step(30);
    EXPECT_EQ(flourish->PiecesShown(), 0) << "nothing of it is left over the success window";
}

// An animal in a slot shows three pips, filled one by one as it eats, in place of a bare number;
// the first fills at the left as the player sees it.
TEST(FoodPips, AnAnimalInASlotFillsAPipForEachFoodItEats) {
    auto s = BootFresh(OneLeaver());
    ASSERT_NE(s, nullptr);
    s->Step(30);
    std::string error;
    ASSERT_TRUE(s->TapCell(1, 1, error)) << error;
    ASSERT_EQ(AnimalMgr::Instance().animalList.size(), 1u);
    AnimalView* cat = AnimalMgr::Instance().animalList.front();
    for (auto& pip : cat->pips) ASSERT_TRUE(pip.get()) << "the animal carries three pips";
    std::vector<int> filled;  // the pips filled each time the count changes, while it waits
    int last = -1;
    for (int frame = 0; frame < 10 * 60 && cat->animalState() != AnimalState::Out; ++frame) {
        s->Step();
        if (!cat->numGo || !cat->numGo->activeInHierarchy()) continue;
        EXPECT_EQ(cat->PipsFilled(), cat->manCount) << "frame " << frame;
        if (cat->PipsFilled() != last) filled.push_back(last = cat->PipsFilled());
    }
    EXPECT_EQ(filled, (std::vector<int>{0, 1, 2, 3}));
    // The first pip (filled first) stands to the left on the screen, the last to the right.
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_TRUE(camera);
    const glm::vec3 first = camera->WorldToScreenPoint(cat->pips[0]->gameObject().transform().position());
    const glm::vec3 third = camera->WorldToScreenPoint(cat->pips[2]->gameObject().transform().position());
    EXPECT_LT(first.x, third.x);
}

// A loss takes a beat: through the fail countdown the screen darkens behind the warning marks, it
// stays dark under the failure window, and a retry lifts it.
TEST(LossShadeTest, TheScreenDarkensThroughTheCountdownAndLiftsOnRetry) {
    PlayOptions o;
    o.skipGuides = true;
    // Four cats fill the four open slots; the three lanes hold only carrots.
    o.layouts = std::filesystem::path(MUNCHLANE_GOLDEN_DIR) / "loss.layout.json";
    auto s = BootFresh(o);
    ASSERT_NE(s, nullptr);
    auto found = s->engine().world().FindObjectsOfType<LossShade>();
    ASSERT_EQ(found.size(), 1u);
    LossShade* shade = found.front();
    std::string error;
    for (int c = 0; c < 4; ++c) ASSERT_TRUE(s->TapCell(c, 2, error)) << error;
    s->Step(30);
    EXPECT_EQ(shade->Opacity(), 0.0f) << "animals still walking are no loss yet";
    std::vector<float> seen;
    for (int frame = 0; frame < 10 * 60 && !Open("FailWindow"); ++frame) {
        s->Step();
        if (FoodMgr::Instance().gameFailDelay.Running()) seen.push_back(shade->Opacity());
    }
    ASSERT_TRUE(Open("FailWindow"));
    ASSERT_GE(seen.size(), 60u) << "the countdown ran";
    EXPECT_GT(seen[seen.size() / 2], 0.0f) << "darker half way through the countdown";
    EXPECT_LT(seen[seen.size() / 2], LossShade::kDarkest);
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]) << "it only darkens";
    s->Step(30);
    EXPECT_FLOAT_EQ(shade->Opacity(), LossShade::kDarkest) << "dark under the failure window";
    ASSERT_TRUE(s->Click("FailWindow", "Root/btnRestart", error)) << error;
    s->Step(60);
    EXPECT_EQ(shade->Opacity(), 0.0f) << "a new try starts in the light";
}

}  // namespace
