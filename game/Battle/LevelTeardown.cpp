#include "Battle/LevelTeardown.h"

#include "Battle/AnimalMgr.h"
#include "Battle/FoodMgr.h"

void LevelTeardown::Run() {
    auto& food = FoodMgr::Instance();
    auto& animals = AnimalMgr::Instance();
    food.StopMotion();
    animals.StopMotion();
    food.ClearBoard();
    animals.ClearBoard();
}
