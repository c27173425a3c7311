/*
 * Fills three lookup tables with names by using the enum values as indexes into fixed arrays, so
 * the arrays must keep the order of the enums.
 */
#include "Data/GetStringMgr.h"

void GetStringMgr::InitString() {
    static const char* const icons[] = {"Food_Fish", "Food_Bone",   "Food_Seed",  "Food_Banana",
                                        "Food_Bamboo", "Food_Sack", "Food_Carrot"};
    static const char* const foods[] = {"fish", "bone", "seed", "banana", "bamboo", "sack", "carrot"};
    static const char* const animals[] = {"Animal_Cat",   "Animal_Dog", "Animal_Hamster", "Animal_Monkey",
                                          "Animal_Panda", "Animal_Pig", "Animal_Rabbit"};
    // Each array has seven names, so a value above 6 would read past its end.
    for (auto& [food, name] : EnumInfo<FoodType>::entries) {
        (void)name;
        foodIconNameDic[food] = icons[static_cast<int>(food)];
        foodNameDic[food] = foods[static_cast<int>(food)];
    }
    for (auto& [animal, name] : EnumInfo<AnimalType>::entries) {
        (void)name;
        animalNameDic[animal] = animals[static_cast<int>(animal)];
    }
}
