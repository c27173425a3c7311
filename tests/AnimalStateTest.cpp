// The animal's states: ChangeAnimalState takes exactly the changes of the animal's life and logs the
// rest, on bare views (no object, so only the states change) and on animals of a board in play.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Battle/AnimalMgr.h"
#include "Battle/AnimalStates.h"
#include "Battle/AnimalView.h"
#include "BoosterTestSupport.h"
#include "TestSupport.h"
#include "engine/Log.h"

namespace {

using S = AnimalState;

const std::vector<S> kAll = {S::Park, S::CanMove, S::Move, S::Arrive, S::Wait, S::Out, S::Fly, S::BackMove, S::MagnetMove};

// The animal's life as the game plays it.
const std::set<std::pair<S, S>> kLegal = {
    {S::Park, S::CanMove},     // a path offer is taken
    {S::CanMove, S::Park},     // its paths are withdrawn, or a portal takes its cell back
    {S::CanMove, S::Move},     // a tap with a free slot
    {S::CanMove, S::MagnetMove},  // the magnet booster sends it out
    {S::MagnetMove, S::Arrive},   // and it reaches its slot
    {S::Park, S::Fly},         // the spring booster
    {S::CanMove, S::Fly},
    {S::Park, S::Out},         // an empty layout cell, opened as the board is built
    {S::CanMove, S::Out},
    {S::Move, S::Arrive},      // the end of the path
    {S::Fly, S::Arrive},       // the flight lands
    {S::Arrive, S::Out},       // full
    {S::Arrive, S::BackMove},  // the undo booster
    {S::BackMove, S::CanMove}, // home, with a path
    {S::BackMove, S::Park},    // home, without one
};

// A three-by-two board on three lanes of six rows: a cat in the front left cell with a dog behind it,
// and two fish at the fronts of lanes 0 and 1.
std::filesystem::path WriteStateLayouts(const TempDir& dir) {
    return WriteCopies(dir.path(), "states", 8,
                       R"("bx": 3, "b_t": [6, 7, 7, 5, 6, 6], "b_o": [0, 0, 0, 0, 0, 0],)"
                       R"( "t_t": [5, 5, 6,  7, 7, 7,  6, 6, 5,  6, 7, 6,  7, 6, 7,  6, 6, 6],)"
                       R"( "t_c": [0, 0, 0], "o_tubes": [])");
}

// Legal changes that bring a new view (Park) into each state; Wait has no way in.
const std::vector<std::pair<S, std::vector<S>>> kRoutes = {
    {S::Park, {}},
    {S::CanMove, {S::CanMove}},
    {S::Move, {S::CanMove, S::Move}},
    {S::Arrive, {S::CanMove, S::Move, S::Arrive}},
    {S::Out, {S::CanMove, S::Move, S::Arrive, S::Out}},
    {S::Fly, {S::Fly}},
    {S::BackMove, {S::CanMove, S::Move, S::Arrive, S::BackMove}},
    {S::MagnetMove, {S::CanMove, S::MagnetMove}},
};

TEST(AnimalStateTable, ChangeAnimalStateTakesTheAllowedChangesAndLogsTheRest) {
    for (const auto& [from, route] : kRoutes) {
        for (S to : kAll) {
            AnimalView v(nullptr, 0, CarType::Car, 2, 1);
            for (S step : route) v.ChangeAnimalState(step);
            ASSERT_EQ(v.animalState(), from) << "the route to " << enums::ToString(from);
            engine::ScopedLogCapture log;
            v.ChangeAnimalState(to);
            const bool legal = kLegal.count({from, to}) == 1;
            const std::string what = enums::ToString(from) + " -> " + enums::ToString(to);
            EXPECT_EQ(v.animalState(), legal ? to : from) << what;
            const std::string refusal = "the animal of cell 2,1 cannot go from " + enums::ToString(from) + " to " +
                                        enums::ToString(to);
            EXPECT_EQ(log.Count(refusal), legal || from == to ? 0u : 1u) << what;
        }
    }
}

TEST(AnimalStateTable, TheOpenCellAndTheWayItWasLeftFollowTheAnimalFromStateToState) {
    struct Case {
        std::vector<S> route;
        bool open, bySpring;
    };
    const Case cases[] = {
        {{}, false, false},
        {{S::CanMove}, false, false},
        {{S::CanMove, S::Move}, true, false},
        {{S::CanMove, S::Move, S::Arrive}, true, false},
        {{S::CanMove, S::Move, S::Arrive, S::Out}, true, false},
        {{S::CanMove, S::Move, S::Arrive, S::BackMove}, false, false},
        {{S::CanMove, S::Move, S::Arrive, S::BackMove, S::CanMove}, false, false},
        {{S::CanMove, S::MagnetMove}, true, false},
        {{S::CanMove, S::MagnetMove, S::Arrive, S::Out}, true, false},
        {{S::Out}, true, false},  // an empty layout cell
        {{S::Fly}, true, true},
        {{S::Fly, S::Arrive}, true, true},
        {{S::Fly, S::Arrive, S::Out}, true, true},
        {{S::Fly, S::Arrive, S::BackMove}, false, false},
        {{S::Fly, S::Arrive, S::BackMove, S::CanMove, S::Move, S::Arrive}, true, false},  // the next trip is on foot
    };
    for (const Case& c : cases) {
        AnimalView v(nullptr, 0, CarType::Car, 0, 0);
        std::string route = "Park";
        for (S step : c.route) {
            v.ChangeAnimalState(step);
            route += " -> " + enums::ToString(step);
        }
        ASSERT_EQ(v.animalState(), c.route.empty() ? S::Park : c.route.back()) << route;
        EXPECT_EQ(v.hasFly(), c.open) << route;
        EXPECT_EQ(v.isBalloon(), c.bySpring) << route;
        EXPECT_EQ(v.CanRecoverCheck(), !c.bySpring) << route << ": nothing eaten, nothing on its way";
    }
}

// On a board in play, a change the animal's life does not allow leaves the animal where it is, in its
// state, and says which animal was asked for what; the animal then goes on as it would have.
TEST(AnimalStateTable, AnAnimalInPlayRefusesAChangeItsLifeDoesNotAllowAndGoesOn) {
    TempDir dir;
    std::unique_ptr<PlaySession> session;
    StartLevelWithBooster(WriteStateLayouts(dir), 8, PropType::Recover, 1, session);
    if (HasFatalFailure()) return;
    AnimalMgr& mgr = AnimalMgr::Instance();
    AnimalView* cat = mgr.At(0, 1);
    AnimalView* behind = mgr.At(0, 0);
    ASSERT_EQ(cat->animalState(), S::CanMove);
    ASSERT_EQ(behind->animalState(), S::Park);
    std::vector<std::string> refusals;
    // Asks `a`, now in `now`, to go to each of `asked`; every one is refused.
    auto refuse = [&](AnimalView* a, S now, std::vector<S> asked, const std::string& cell) {
        ASSERT_EQ(a->animalState(), now);
        const glm::vec3 at = a->Trans->position();
        const bool open = a->hasFly();
        for (S to : asked) {
            const std::string line = "AnimalView: the animal of cell " + cell + " cannot go from " +
                                     enums::ToString(now) + " to " + enums::ToString(to);
            engine::ScopedLogCapture log;
            a->ChangeAnimalState(to);
            EXPECT_EQ(a->animalState(), now) << line;
            EXPECT_EQ(log.Count(line), 1u) << line;
            EXPECT_EQ(a->Trans->position(), at) << line;
            EXPECT_EQ(a->hasFly(), open) << line;
            refusals.push_back(line);
        }
        ExpectBoardSound();
    };
    refuse(behind, S::Park, {S::Move, S::Arrive, S::BackMove, S::MagnetMove}, "0,0");  // stuck behind the cat
    refuse(cat, S::CanMove, {S::Arrive, S::BackMove}, "0,1");  // it has to walk there first
    Tap(*session, 0, 1);
    refuse(cat, S::Move, {S::CanMove, S::Out, S::BackMove, S::Fly}, "0,1");  // on its way to the slot
    StateTrail trail{cat};
    trail.StepWhile(*session, [&] { return cat->animalState() == S::Move; });
    EXPECT_EQ(trail.seen, (std::vector<S>{S::Move, S::Arrive})) << "it walks on to its slot";
    refuse(cat, S::Arrive, {S::CanMove, S::Move, S::Fly, S::MagnetMove}, "0,1");
    EXPECT_EQ(session->ErrorLines(), refusals);
}

}  // namespace
