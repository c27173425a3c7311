// A food item turns as it walks: toward each next point of its walk and, at the end, toward the
// animal that eats it; an item given back by the undo walks in without turning.
#include <gtest/gtest.h>

#include <cmath>

#include "Battle/AnimalView.h"
#include "Battle/FoodView.h"
#include "TestSupport.h"

namespace {

class FoodTurn : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EngineOptions o;
        o.contentRoots = {TestContent()};
        eng = std::make_unique<engine::Engine>(std::move(o));
        lanes = eng->world().CreateObject("Food");
        item = eng->world().CreateObject("Fish", lanes);
    }
    // One logic step: the item walks (the food manager's update), then time moves on.
    void Steps(int n, FoodView& food) {
        for (int i = 0; i < n; ++i) {
            food.Update();
            eng->Step();
        }
    }
    // Where the item faces on the ground, as a unit vector.
    glm::vec2 Facing() const {
        glm::vec3 f = item->transform().forward();
        return glm::normalize(glm::vec2(f.x, f.z));
    }
    static glm::vec2 Toward(glm::vec3 from, glm::vec3 to) { return glm::normalize(glm::vec2(to.x - from.x, to.z - from.z)); }
    std::unique_ptr<engine::Engine> eng;
    engine::GameObject* lanes = nullptr;
    engine::GameObject* item = nullptr;
};

void ExpectNear(glm::vec2 got, glm::vec2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

TEST_F(FoodTurn, FacesEachNextPointThenItsEater) {
    // The lanes stand turned a quarter round: the turn is still the world's.
    lanes->transform().SetLocalEulerAngles({0, 90, 0});
    item->transform().SetPosition({2, 0, -14});
    item->transform().SetEulerAngles({0, 180, 0});
    engine::GameObject* eaterGo = eng->world().CreateObject("Dog");
    eaterGo->transform().SetPosition({-1, 0, -8});
    AnimalView eater(eaterGo, 1, CarType::Car, 0, 0);
    FoodView food(item, 0, 1, 1);
    food.SetFoodMove(&eater);
    ASSERT_EQ(food.moveList.size(), 2u);
    const glm::vec3 turn = food.moveList[0], front = food.moveList[1];  // (2, 0, -10.75), (-1, 0, -9)
    ASSERT_FLOAT_EQ(turn.z, -10.75f);
    const glm::vec2 before = Facing();
    // The walk forward to the turning line: no turn yet.
    int n = 0;
    while (glm::length(item->transform().position() - turn) > food.offset && n++ < 300) Steps(1, food);
    ExpectNear(Facing(), before, "no turn on the way to the first point");
    // At the turning line it heads for the point in front of the eater, turning over lookTime.
    const glm::vec3 atTurn = item->transform().position();
    Steps(1, food);
    Steps(3, food);
    glm::vec2 midway = Facing();
    EXPECT_GT(std::abs(midway.x - before.x) + std::abs(midway.y - before.y), 0.05f) << "turning under way";
    Steps(5, food);
    ExpectNear(Facing(), Toward(atTurn, front), "facing the next point after lookTime");
    // At the last point it faces the eater as it hops in.
    n = 0;
    glm::vec3 arrived = item->transform().position();
    while (food.isOnMove && n++ < 300) {
        arrived = item->transform().position();
        Steps(1, food);
    }
    ASSERT_FALSE(food.isOnMove);
    EXPECT_LT(glm::length(arrived - front), food.offset + 1e-3f);
    Steps(8, food);
    ExpectNear(Facing(), Toward(arrived, eaterGo->transform().position()), "facing the eater");
    food.StopMotion();
}

TEST_F(FoodTurn, OnlyAnItemThatIsNotGivenBackTurns) {
    struct Case { bool recovering; glm::vec2 facing; };
    for (auto c : {Case{false, {1, 0}}, Case{true, {0, 1}}}) {
        item->transform().SetPosition({0, 0, 0});
        item->transform().SetEulerAngles({0, 0, 0});
        FoodView food(item, 0, 0, 0);
        food.moveList = {{0, 0, 0}, {5, 0, 0}};
        food.targetPos = food.moveList[0];
        food.isOnMove = true;
        food.isRecover = c.recovering;
        Steps(12, food);
        ExpectNear(Facing(), c.facing, c.recovering ? "given back" : "walking");
        food.StopMotion();
    }
}

}  // namespace
