// The stand-alone walker: through its points at 6 units a second, facing each point within 0.2 s
// of setting off, calling back once at the last; a single move calls its own action.
#include <gtest/gtest.h>

#include "Battle/AnimalMoveProxy.h"
#include "TestSupport.h"

namespace {

class MoveProxy : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EngineOptions o;
        o.contentRoots = {TestContent()};
        eng = std::make_unique<engine::Engine>(std::move(o));
        walker = eng->world().CreateObject("Walker");
        proxy = walker->AddComponent<AnimalMoveProxy>();
    }
    void RunFor(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) eng->Step();
    }
    glm::vec3 Facing() const { return walker->transform().forward(); }
    std::unique_ptr<engine::Engine> eng;
    engine::GameObject* walker = nullptr;
    AnimalMoveProxy* proxy = nullptr;
};

// Facings are exact once a turn is over; positions may lag a step (a tenth of a unit) per leg.
void ExpectNear(glm::vec3 got, glm::vec3 want, const std::string& what, float tolerance = 2e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
    EXPECT_NEAR(got.z, want.z, tolerance) << what;
}
constexpr float kStepLag = 0.25f;

TEST_F(MoveProxy, WalksThePointsInOrderFacingEachAndCallsBackAtTheLast) {
    int calls = 0;
    // Legs of 6, 6 and 3 units: a second, a second and half a second.
    proxy->DoPath({{6, 0, 0}, {6, 0, 6}, {3, 0, 6}}, [&] { ++calls; });
    struct Check { double at; glm::vec3 position; glm::vec3 facing; int calls; };
    double now = 0;
    for (auto c : {Check{0.5, {3, 0, 0}, {1, 0, 0}, 0}, Check{1.5, {6, 0, 3}, {0, 0, 1}, 0},
                   Check{2.25, {4.5, 0, 6}, {-1, 0, 0}, 0}, Check{2.6, {3, 0, 6}, {-1, 0, 0}, 1},
                   Check{4.0, {3, 0, 6}, {-1, 0, 0}, 1}}) {
        RunFor(c.at - now);
        now = c.at;
        std::string what = "at " + std::to_string(c.at) + " s";
        ExpectNear(walker->transform().position(), c.position, what, kStepLag);
        ExpectNear(Facing(), c.facing, what);
        EXPECT_EQ(calls, c.calls) << what;
    }
    EXPECT_EQ(proxy->pathID, 3);
}

TEST_F(MoveProxy, ANewWalkReplacesTheOneUnderWay) {
    int first = 0, second = 0;
    proxy->DoPath({{0, 0, 6}, {0, 0, 12}}, [&] { ++first; });
    RunFor(0.5);
    proxy->DoPath({{-3, 0, 3}}, [&] { ++second; });
    RunFor(3);
    ExpectNear(walker->transform().position(), {-3, 0, 3}, "where the second walk ends");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(MoveProxy, OneMoveCallsItsActionAndLeavesTheWalkAlone) {
    int done = 0;
    walker->transform().SetPosition({1, 0, 1});
    proxy->DoMove({1, 0, -5}, [&] { ++done; });
    EXPECT_FALSE(static_cast<bool>(proxy->moveTween)) << "a single move is not the walk";
    RunFor(0.9);
    EXPECT_EQ(done, 0);
    RunFor(0.2);
    EXPECT_EQ(done, 1);
    ExpectNear(walker->transform().position(), {1, 0, -5}, "at the point");
    ExpectNear(Facing(), {0, 0, -1}, "facing where it went");
    proxy->DoMove({1, 0, -5});  // no action: it only walks there
    RunFor(0.5);
    EXPECT_EQ(done, 1);
}

TEST_F(MoveProxy, AWalkWithoutPointsOrCallBackIsRefusedAndLogged) {
    engine::ScopedLogCapture log;
    proxy->DoPath({}, [] {});
    proxy->DoPath({{1, 0, 0}}, nullptr);
    RunFor(1);
    ExpectNear(walker->transform().position(), {0, 0, 0}, "nothing walked");
    EXPECT_EQ(log.Count("AnimalMoveProxy: Walker was given no points to walk"), 1u);
    EXPECT_EQ(log.Count("AnimalMoveProxy: Walker was given no call-back for the end of its walk"), 1u);
}

}  // namespace
