#include "Battle/LevelTeardown.h"

#include "Battle/AnimalMgr.h"
#include "Battle/FoodMgr.h"
#include "Battle/LevelHint.h"

void LevelTeardown::Run() {
    auto& food = FoodMgr::Instance();
    auto& animals = AnimalMgr::Instance();
    LevelHint::Instance().Clear();  // its marker stands on an animal about to go back to the pool
    food.StopMotion();
    animals.StopMotion();
    food.ClearBoard();
    animals.ClearBoard();
}
