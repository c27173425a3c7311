// The park as a player visits it: the buildings shown as bought, the price panel and its button,
// buying, the visit counters and their bubbles, the wandering animals and their paths.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "Battle/ToolMgr.h"
#include "Boot/GameBoot.h"
#include "Boot/PlaySession.h"
#include "Data/ContentChecker.h"
#include "Frame/Send.h"
#include "Logic/CurrencyMgr.h"
#include "Park/AnimalParkMgr.h"
#include "Park/CameraMgr.h"
#include "Park/ParkAgent.h"
#include "Park/ParkWalkArea.h"
#include "engine/Engine.h"
#include "Scenario/Scenario.h"
#include "TestSupport.h"
#include "UI/WindowMgr.h"

namespace {

// The scene tests boot a session standing in the park with a given screen size and number of
// diamonds, drive it with clicks on named nodes and with simulated time, and then read the outcome
// from the live park view and the shared managers for currency, windows and camera. The path tests
// need no session: they fill a walk area's map by hand and ask it for routes, directly or through
// an agent bound to a bare object. The content tests look at how the shipped park is laid out and
// at what the checker reports for a faulty one.
constexpr const char* kUnlock = "UnlockUI/chatbg/btnUnlock";

constexpr glm::vec2 kPhone{750, 1334};

// Looks the view up on each call, because the fence test ends one session and boots others; a
// reference taken before such a restart must not be used after it.
AnimalParkView& Park() { return *AnimalParkMgr::Instance().parkView(); }
double Diamonds() { return CurrencyMgr::Instance().Diamond(); }

// The return value tells whether the click reached the button, not whether a building was bought:
// with too few diamonds it is still true, so callers check the count or the diamonds themselves.
bool Buy(PlaySession& s) {
    std::string error;
    bool ok = s.Click(PlaySession::kParkUi, kUnlock, error);
    EXPECT_TRUE(ok) << error;
    // Lets the building's pop run out, so that callers find it at its final scale.
    s.engine().RunSeconds(0.4);
    return ok;
}

TEST(ParkScene, WithNothingBoughtNoBuildingShowsAndThePanelStandsOverTheFirst) {
    auto s = InThePark(kPhone, 0);
    ASSERT_TRUE(s);
    for (auto& b : Park().parkItemViews) EXPECT_FALSE(b->Active()) << b->Index();
    auto& panel = *Park().unlockBuildingUI;
    ASSERT_TRUE(panel.go()->activeSelf());
    glm::vec3 first = Park().parkItemViews[0]->Tran()->position();
    glm::vec3 at = panel.Tran()->position();
    // Compared in world space and without the height, since the panel shares the building's ground
    // position but floats at a height of its own, checked separately below.
    EXPECT_FLOAT_EQ(at.x, first.x);
    EXPECT_FLOAT_EQ(at.z, first.z);
    EXPECT_FLOAT_EQ(panel.Tran()->localPosition().y, 4.0f);
    EXPECT_EQ(panel.txtPrice->text, "10");
    EXPECT_EQ(panel.imgBtn->color, ToolMgr::HexToColor("#C0C0C0")) << "grey with no diamonds";
}

TEST(ParkScene, BuyingTakesThePriceShowsTheBuildingAndMovesThePanelOn) {
    // Pays the first price of 10 and leaves 25, too little for the next price of 150, so a second
    // purchase could not slip through unnoticed.
    auto s = InThePark(kPhone, 35);
    ASSERT_TRUE(s);
    ASSERT_TRUE(Buy(*s));
    EXPECT_EQ(AnimalParkMgr::Instance().info->Count(), 1);
    EXPECT_EQ(Diamonds(), 25.0);
    EXPECT_TRUE(Park().parkItemViews[0]->Active());
    EXPECT_FALSE(Park().parkItemViews[1]->Active());
    EXPECT_FLOAT_EQ(Park().parkItemViews[0]->Tran()->localScale().x, 1.0f) << "the pop ends at its own size";
    glm::vec3 second = Park().parkItemViews[1]->Tran()->position();
    EXPECT_FLOAT_EQ(Park().unlockBuildingUI->Tran()->position().x, second.x);
    EXPECT_EQ(Park().unlockBuildingUI->txtPrice->text, "150");
    // The target is the building now on offer, shifted by -24 in x and -34 in z at a height of 60,
    // so it has to be worked out anew after a purchase.
    EXPECT_EQ(CameraMgr::Instance().targetShelvesPos, glm::vec3(second.x - 24, 60, second.z - 34))
        << "the camera aims at the next building";
}

TEST(ParkScene, ThePanelStandsOverItsNewPlaceForTheVeryNextClick) {
    auto s = InThePark(kPhone, 160);  // the first two buildings' prices
    ASSERT_TRUE(s);
    std::string error;
    // Buy is avoided here, because its 0.4 seconds would hide a panel that reaches its new place
    // late. The second click must find the button and pay 150 from the 150 left after the first,
    // which ends at exactly 0.
    ASSERT_TRUE(s->Click(PlaySession::kParkUi, kUnlock, error)) << error;
    ASSERT_TRUE(s->Click(PlaySession::kParkUi, kUnlock, error)) << error;  // the next frame
    EXPECT_EQ(AnimalParkMgr::Instance().info->Count(), 2);
    EXPECT_EQ(Diamonds(), 0.0);
}

TEST(ParkScene, WithoutEnoughDiamondsTheTipShowsAndNothingChanges) {
    auto s = InThePark(kPhone, 9);
    ASSERT_TRUE(s);
    // The click itself lands, so this holds although the purchase is refused: 9 is one short of
    // the price of 10.
    ASSERT_TRUE(Buy(*s));
    EXPECT_TRUE(WindowMgr::Instance().IsOpen("QuibMsgTipWindow"));
    EXPECT_EQ(AnimalParkMgr::Instance().info->Count(), 0);
    EXPECT_EQ(Diamonds(), 9.0);
    EXPECT_FALSE(Park().parkItemViews[0]->Active());
}

TEST(ParkScene, TheButtonTurnsBlueAsSoonAsTheDiamondsCoverThePrice) {
    auto s = InThePark(kPhone, 9);
    ASSERT_TRUE(s);
    auto& panel = *Park().unlockBuildingUI;
    EXPECT_EQ(panel.imgBtn->color, ToolMgr::HexToColor("#C0C0C0"));
    EXPECT_EQ(panel.btnShadow->color, ToolMgr::HexToColor("#989898"));
    // No frame is stepped between setting the diamonds and reading the colours, so the panel has
    // to recolour within this call rather than at its next update. 10 against a price of 10 also
    // fixes the comparison as "at least", not "more than".
    CurrencyMgr::Instance().SetDiamond(10);  // exactly the price
    EXPECT_EQ(panel.imgBtn->color, ToolMgr::HexToColor("#23B1FF"));
    EXPECT_EQ(panel.btnShadow->color, ToolMgr::HexToColor("#026195"));
    CurrencyMgr::Instance().SetDiamond(9.0);
    EXPECT_EQ(panel.imgBtn->color, ToolMgr::HexToColor("#C0C0C0"));
}

TEST(ParkScene, BuyingTheLastBuildingHidesThePanelAndEveryCounterStillSteps) {
    auto s = InThePark(kPhone, 1000000);  // more than the ten prices together
    ASSERT_TRUE(s);
    const size_t n = Park().parkItemViews.size();
    ASSERT_EQ(n, 10u);
    for (size_t i = 0; i < n; ++i) ASSERT_TRUE(Buy(*s)) << "building " << i + 1;
    EXPECT_EQ(AnimalParkMgr::Instance().info->Count(), 10);
    EXPECT_FALSE(Park().unlockBuildingUI->go()->activeSelf());
    // With all ten bought there is no next building, so callers of GetNextItem must be ready for
    // null.
    EXPECT_EQ(Park().GetNextItem(), nullptr);
    std::string error;
    EXPECT_FALSE(s->Click(PlaySession::kParkUi, kUnlock, error)) << "no panel to click";
    // The ten were bought at different moments and may have counted already, so their counts are
    // levelled first. 3.05 seconds is just over one three-second step, which brings each of them
    // from 0 to 1.
    for (auto& b : Park().parkItemViews) b->info()->SetProgress(0);
    s->engine().RunSeconds(3.05);
    for (auto& b : Park().parkItemViews) EXPECT_EQ(b->info()->Progress(), 1) << b->Index();
}

// The fence round the park shows the stage of the count: the first below 5 buildings, the second
// below 10, the third with all ten; exactly one stage at a time, also after a restart.
TEST(ParkScene, TheFenceShowsTheStageOfTheBoughtCount) {
    auto s = InThePark(kPhone, 1000000);
    ASSERT_TRUE(s);
    ASSERT_EQ(Park().fences.size(), 3u);
    // Indexed by the number of buildings bought, from 0 to 10, and gives the stage that must be
    // active; with 5 bought the entry is 1, so stages 0 and 2 must be off.
    const int want[] = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2};
    for (int count = 0; count <= 10; ++count) {
        SCOPED_TRACE(count);
        ASSERT_EQ(AnimalParkMgr::Instance().info->Count(), count);
        for (int n = 0; n < 3; ++n) EXPECT_EQ(Park().fences[n]->activeSelf(), n == want[count]) << "stage " << n;
        // Buying comes after the checks, so a round starts with exactly count buildings, and the
        // last round, with ten, has nothing left to buy.
        if (count < 10) ASSERT_TRUE(Buy(*s));
    }
    // Ends this session before the next one boots, since both would work on the same shared
    // managers.
    s.reset();
    // A restart: the stored count decides the fence as the park is built.
    TempDir dir;
    PlayOptions o;
    // Both boots use this one directory, which is how the count set in the first reaches the
    // second.
    o.saveDir = dir.path();
    o.skipGuides = true;
    o.level = 5;
    std::string error;
    for (int boot = 0; boot < 2; ++boot) {
        auto again = PlaySession::Boot(o, error);
        ASSERT_TRUE(again) << error;
        if (boot == 0) {
            EXPECT_EQ(Park().ShownFence(), 0);
            // Sets the model's count directly instead of buying, so the second boot has to derive
            // the fence from the stored number alone: 7 lies between 5 and 9, which is stage 1.
            AnimalParkMgr::Instance().info->SetCount(7);
            // Gives the new count a frame in which to be committed to the save before the session
            // ends with this round of the loop.
            again->Step();
        } else {
            EXPECT_EQ(Park().ShownFence(), 1);
            EXPECT_FALSE(Park().fences[0]->activeSelf());
            EXPECT_FALSE(Park().fences[2]->activeSelf());
        }
    }
}

TEST(ParkScene, CountersStepEveryThreeSecondsOnlyWhenBoughtAlsoInALevelAndStopAtFull) {
    auto s = InThePark(kPhone, 10);
    ASSERT_TRUE(s);
    ASSERT_TRUE(Buy(*s));
    auto& first = *Park().parkItemViews[0];
    auto& second = *Park().parkItemViews[1];
    // Buy has already let time pass, so both the count and the running time are cleared. The 2.9
    // seconds then stay just short of the first step, and the further 0.2 reach 3.1 and cross it.
    first.info()->SetProgress(0);
    first.curTime = 0;
    s->engine().RunSeconds(2.9);
    EXPECT_EQ(first.info()->Progress(), 0);
    s->engine().RunSeconds(0.2);
    EXPECT_EQ(first.info()->Progress(), 1);
    EXPECT_EQ(second.info()->Progress(), 0) << "a building not bought does not count";
    // A level on screen: the park goes on counting.
    Send::SendMsg(SendType::OnGameStart);
    s->Settle(3);
    ASSERT_TRUE(WindowMgr::Instance().IsOpen("BattleWindow"));
    EXPECT_FALSE(CameraMgr::Instance().CanCtrl()) << "a level switches the park's cameras off";
    // Together with the 3.1 seconds before the level, at least 18.1 have passed since the timer
    // was cleared. That is room for a sixth step, so a count that did not stop at 5 would show
    // here.
    s->engine().RunSeconds(15);
    EXPECT_EQ(first.info()->Progress(), first.info()->AllVisitCount) << "full after five steps, and no more";
    EXPECT_EQ(second.info()->Progress(), 0);
    EXPECT_TRUE(first.progressProxy->ChatShown());
}

TEST(ParkScene, TheBubbleShowsWhenFullAndCollectingPaysTheRewardOnce) {
    auto s = InThePark(kPhone, 10);
    ASSERT_TRUE(s);
    ASSERT_TRUE(Buy(*s));
    auto& first = *Park().parkItemViews[0];
    std::string error;
    // With the 0.4 seconds from Buy this makes about 9.4, enough for three of the five steps. The
    // 7 seconds further down bring it to about 16.4, past the fifth step at 15.
    s->engine().RunSeconds(9);
    EXPECT_FALSE(first.progressProxy->ChatShown()) << "not full yet";
    EXPECT_FALSE(s->Click(PlaySession::kParkUi, "House1/chatbg", error));
    s->engine().RunSeconds(7);
    ASSERT_EQ(first.info()->Progress(), 5);
    EXPECT_TRUE(first.progressProxy->ChatShown());
    ASSERT_TRUE(s->Click(PlaySession::kParkUi, "House1/chatbg", error)) << error;
    // The purchase used up all 10 diamonds, so the 5 found here are the reward alone.
    EXPECT_EQ(Diamonds(), 5.0) << "the row's reward";
    EXPECT_EQ(first.info()->Progress(), 0);
    s->engine().RunSeconds(0.3);
    EXPECT_FALSE(first.progressProxy->ChatShown());
    EXPECT_FALSE(s->Click(PlaySession::kParkUi, "House1/chatbg", error)) << "the bubble is gone";
    EXPECT_FLOAT_EQ(first.progressProxy->imgFill->fillAmount, 0.0f);
    // A further second gives a delayed or repeated payment time to show; it is too short for the
    // counter to fill again.
    s->engine().RunSeconds(1);
    EXPECT_EQ(Diamonds(), 5.0) << "paid once";
}

TEST(ParkScene, AHorseStaysAndTheOthersRestThenWalkToAnotherFreePointOverWalkableCells) {
    auto s = InThePark(kPhone, 10);
    ASSERT_TRUE(s);
    ASSERT_TRUE(Buy(*s));
    auto& house = *Park().parkItemViews[0];
    ASSERT_NE(house.walkArea, nullptr);
    ParkAnimalView* horse = nullptr;
    ParkAnimalView* walker = nullptr;
    // The views stay owned by the building; these are borrowed pointers. An animal not named Horse
    // counts as the walker, and if there are several, the last one is followed.
    for (auto& a : house.parkAnimals) (a->go()->name() == "Horse" ? horse : walker) = a.get();
    ASSERT_TRUE(horse && walker);
    glm::vec3 horseAt = horse->Tran()->position();
    std::set<WalkPoint*> visited;
    WalkPoint* held = nullptr;
    int walks = 0;
    // 3600 frames are one minute at 60 frames a second.
    for (int frame = 0; frame < 60 * 60; ++frame) {
        // Read before the step, so that a change from stopped to moving within this frame marks
        // the start of a walk.
        bool wasStopped = walker->meshAgent.isStopped();
        s->Step();
        if (wasStopped && !walker->meshAgent.isStopped()) {
            ++walks;
            // At the start of a walk curTime still holds the length of the rest just ended, which
            // is why it can be checked here. The upper limit leaves a little over 11 seconds for
            // the frame in which the rest runs out.
            EXPECT_GE(walker->curTime, 5.0f);
            EXPECT_LE(walker->curTime, 11.1f);
            EXPECT_NE(walker->targetPoint, held) << "never the point it already holds";
            // Updated after the comparison, so that the next walk is measured against the point
            // chosen by this one. The first walk is compared with null and passes.
            held = walker->targetPoint;
            visited.insert(held);
        }
        glm::vec3 local = walker->Tran()->localPosition();
        // Checked after each frame, not just at the ends of a walk, so a shortcut over a blocked
        // cell is caught on the way. The area works in the building's own space, hence the local
        // position.
        ASSERT_TRUE(house.walkArea->WalkableAt(local)) << "off the walk area at frame " << frame << ": " << local.x
                                                       << ", " << local.z;
    }
    EXPECT_GE(walks, 4) << "a minute holds several rests and walks";
    EXPECT_GE(visited.size(), 2u);
    EXPECT_EQ(horse->Tran()->position(), horseAt);
    EXPECT_TRUE(horse->meshAgent.isStopped());
}

// One grid and the route wanted through it. A dot is walkable and a hash is blocked; x is the
// column within a string and y the index of the string. The length counts both end cells, so a
// route of one move has 2.
struct PathCase {
    const char* name;
    std::vector<std::string> map;
    glm::ivec2 from, to;
    int cells;  // the path's length in cells, 0 for no way
};

// Adds nothing but the parameter type for TEST_P. The plain TEST cases under the same suite name
// do not use this fixture and get no parameters.
class WalkPaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(WalkPaths, GoAroundWhatIsBlockedWithoutCuttingCorners) {
    ParkWalkArea area;
    area.map = GetParam().map;
    auto path = area.FindPath(GetParam().from, GetParam().to);
    if (GetParam().cells == 0) {
        EXPECT_FALSE(path);
        return;
    }
    ASSERT_TRUE(path);
    EXPECT_EQ(static_cast<int>(path->size()), GetParam().cells);
    EXPECT_EQ(path->front(), GetParam().from);
    EXPECT_EQ(path->back(), GetParam().to);
    for (size_t i = 1; i < path->size(); ++i) {
        glm::ivec2 a = (*path)[i - 1], b = (*path)[i];
        EXPECT_TRUE(area.Walkable(b));
        EXPECT_LE(std::abs(a.x - b.x), 1);
        EXPECT_LE(std::abs(a.y - b.y), 1);
        // A diagonal step passes between two cells, and both must be walkable: going from (0,0) to
        // (1,1) needs (1,0) and (0,1).
        if (a.x != b.x && a.y != b.y) {
            EXPECT_TRUE(area.Walkable({b.x, a.y}) && area.Walkable({a.x, b.y})) << "cut a corner at " << b.x << "," << b.y;
        }
    }
}

// In Open, two diagonal and two straight moves cover 4 columns and 2 rows, which makes 5 cells. In
// NoCornerCutting the blocked (0,1) forbids both diagonals, so the route is (0,0), (1,0), (1,1),
// (1,2), (0,2); cutting the corners would take 3 cells.
INSTANTIATE_TEST_SUITE_P(
    Grids, WalkPaths,
    ::testing::Values(PathCase{"Open", {".....", ".....", "....."}, {0, 0}, {4, 2}, 5},
                      PathCase{"AroundAWall", {".#...", ".#.#.", "...#."}, {0, 0}, {4, 0}, 9},
                      PathCase{"NoCornerCutting", {"..", "#.", ".."}, {0, 0}, {0, 2}, 5},
                      PathCase{"WalledOff", {"..#..", "..#..", "..#.."}, {0, 0}, {4, 2}, 0},
                      PathCase{"GoalBlocked", {"...", ".#.", "..."}, {0, 0}, {1, 1}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WalkPaths, AnotherAnimalInTheWayIsWalkedAround) {
    ParkWalkArea area;
    area.map = {"...", "...", "..."};
    auto straight = area.FindPath({0, 1}, {2, 1});
    ASSERT_TRUE(straight);
    EXPECT_EQ(straight->size(), 3u);
    // The third argument blocks cells for this one search without changing the map, which is how
    // other animals are kept out of a route.
    auto around = area.FindPath({0, 1}, {2, 1}, {{1, 1}});
    ASSERT_TRUE(around);
    for (auto c : *around) EXPECT_NE(c, glm::ivec2(1, 1));
    // With the whole middle column taken there is no way across, and the result is empty rather
    // than a partial route.
    EXPECT_FALSE(area.FindPath({0, 1}, {2, 1}, {{1, 0}, {1, 1}, {1, 2}}));
}

TEST(ParkContent, EveryWalkPointAndAnimalStandsOnItsBuildingsWalkArea) {
    auto s = InThePark(kPhone, 0);
    ASSERT_TRUE(s);
    for (auto& b : Park().parkItemViews) {
        SCOPED_TRACE(b->go()->name());
        ASSERT_NE(b->walkArea, nullptr);
        int walking = 0;
        for (auto& a : b->parkAnimals) {
            walking += a->stopMove ? 0 : 1;
            EXPECT_TRUE(b->walkArea->WalkableAt(a->Tran()->localPosition())) << a->go()->name();
        }
        // Strictly more points than walkers: with 2 walkers holding a point each, a third point
        // must exist, or a rested animal would have nowhere new to go.
        EXPECT_GT(static_cast<int>(b->walkPoints.size()), walking) << "a free point whenever a walker rests";
        for (auto& p : b->walkPoints) EXPECT_TRUE(b->walkArea->WalkableAt(p->Tran()->localPosition()));
    }
}

}  // namespace

// A park template with faults: each is reported at the place of the faulty node.
TEST(ParkContent, TheCheckerNamesEachFaultOfTheParkAtItsPlace) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on side by side out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("munchlane-park-" + std::to_string(::getpid()));
    fs::create_directories(dir / "Prefab" / "Park");
    {
        // The stream lives in a block of its own so that the file is flushed and closed before the
        // engine reads it.
        std::ofstream out(dir / "Prefab" / "Park" / "AnimalWorld.json");
        // The line breaks inside the text matter, because a fault is reported at the place where
        // its node starts. The grid is two by two with (0,1) blocked: P2 stands on that cell and
        // Horse at (5, 5) lies beyond the grid, while P1, Cow and Duck stand on walkable cells.
        out << "{\"kind\": \"template\", \"name\": \"AnimalWorld\", \"children\": [\n"
               "{\"name\": \"Houses\", \"children\": [\n"
               "{\"name\": \"House1\", \"children\": [\n"
               "{\"name\": \"WalkArea\", \"components\": [{\"type\": \"ParkWalkArea\", \"origin\": [0, 0], \"cell\": 1,"
               " \"map\": [\"..\", \"#.\"]}]},\n"
               "{\"name\": \"WalkPoint\", \"children\": [\n"
               "{\"name\": \"P1\", \"position\": [0.5, 0, 0.5]},\n"
               "{\"name\": \"P2\", \"position\": [0.5, 0, 1.5]}]},\n"
               "{\"name\": \"animalRoot\", \"children\": [\n"
               "{\"name\": \"Cow\", \"position\": [1.5, 0, 0.5]},\n"
               "{\"name\": \"Horse\", \"position\": [5, 0, 5]},\n"
               "{\"name\": \"Duck\", \"position\": [1.5, 0, 1.5]}]}]}]}]}\n";
    }
    std::vector<ContentProblem> problems;
    {
        BootOptions o;
        // The temporary folder comes first so that its AnimalWorld.json takes the place of the
        // shipped one, while the rest of the content is still found.
        o.contentRoots = {dir, GameBoot::ShippedContent()};
        auto eng = GameBoot::MakeEngine(std::move(o));
        problems = ContentChecker::Check(*eng);
    }
    fs::remove_all(dir);
    std::vector<std::string> got;
    for (auto& p : problems) got.push_back(p.ToString());
    // The whole list is compared, so an extra report or another order fails too. The horse is not
    // counted among the walking animals, which leaves Cow and Duck, and two walkers need three
    // points.
    EXPECT_EQ(got, (std::vector<std::string>{
                       "Prefab/Park/AnimalWorld.json:5:1: building 1 (House1) has 2 walk points for 2 walking animals; "
                       "it needs at least 3",
                       "Prefab/Park/AnimalWorld.json:7:1: building 1 (House1): the walk point P2 lies outside the walkable area",
                       "Prefab/Park/AnimalWorld.json:10:1: building 1 (House1): the animal Horse stands outside the walkable area",
                   }));
}

// An animal whose next cell another one stands on waits half a second for it to move, then finds
// another way round it; one whose way is free again walks on at once.
TEST(WalkPaths, AnAnimalBeforeABusyCellWaitsHalfASecondThenGoesAnotherWay) {
    engine::Engine eng;
    ParkWalkArea area;
    area.map = {"...", "...", "..."};
    engine::GameObject* space = eng.world().CreateObject("Building");
    engine::GameObject* body = eng.world().CreateObject("Animal", space);
    ASSERT_TRUE(body);
    body->transform().SetLocalPosition({0.5f, 0.0f, 1.5f});  // cell (0, 1)
    ParkAgent agent;
    agent.Bind(body, space, &area);
    // The route is planned before the agent is told of the busy cell, so it leads through (1,1);
    // the agent learns of the obstacle through Update.
    ASSERT_TRUE(agent.SetDestination({2.5f, 0.0f, 1.5f}));  // straight on to cell (2, 1)
    agent.Resume();
    const std::vector<glm::ivec2> busy{{1, 1}};
    // A copy, not a reference, so that the loop can notice when the agent replaces its route.
    const std::vector<glm::vec3> planned = agent.Waypoints();
    int frames = 0;
    // The limit of 120 frames, two seconds, keeps an agent that does not replan from hanging the
    // test.
    while (agent.Waypoints() == planned && frames < 120) {
        eng.Step();
        agent.Update(1.0f / 60.0f, busy);
        ++frames;
    }
    // Half a second is 30 updates of 1/60 second; the upper bound of 33 leaves a few frames for
    // reaching the point where the wait begins and for rounding.
    EXPECT_GE(frames, 30) << "it waits half a second first";
    EXPECT_LE(frames, 33) << "and then looks for another way";
    for (const glm::vec3& p : agent.Waypoints()) EXPECT_NE(area.CellAt(p), glm::ivec2(1, 1)) << "around the busy cell";
}
