// The animal's state table: which changes it allows, and that ChangeAnimalState takes exactly those
// and logs the rest. The views here have no object, so only the states change (no entry actions).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Battle/AnimalStates.h"
#include "Battle/AnimalView.h"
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

TEST(AnimalStateTable, HasOneRowPerStateInOrderEachMakingItsOwnState) {
    const auto& rows = AnimalStateTable();
    ASSERT_EQ(rows.size(), kAll.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].state, kAll[i]) << "row " << i;
        auto made = rows[i].make();
        ASSERT_NE(made, nullptr) << enums::ToString(kAll[i]);
        EXPECT_EQ(made->Id(), kAll[i]);
    }
}

TEST(AnimalStateTable, AllowsExactlyTheChangesOfTheAnimalsLife) {
    for (S from : kAll)
        for (S to : kAll)
            EXPECT_EQ(AnimalStateMayChange(from, to), kLegal.count({from, to}) == 1)
                << enums::ToString(from) << " -> " << enums::ToString(to);
}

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

}  // namespace
