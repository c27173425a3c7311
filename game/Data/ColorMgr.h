/*
 * Pairs foods and animals by equal number: Init rebuilds two mirrored maps, and Match looks the
 * food up in the first. Until Init has run both are empty and Match answers false.
 */
#pragma once
// Colour n is food type n and animal type n.
#include <map>

#include "Data/GameTypes.h"
#include "Frame/Singleton.h"

class ColorMgr : public Singleton<ColorMgr> {
public:
    void Init() { InitDic(); }
    void InitDic() {
        foodMatchDic.clear();
        animalMatchDic.clear();
        for (int c = 0; c < kColorCount; ++c) {
            foodMatchDic[static_cast<FoodType>(c)] = static_cast<AnimalType>(c);
            animalMatchDic[static_cast<AnimalType>(c)] = static_cast<FoodType>(c);
        }
    }
    void InitMsg() {}
    void Clear() {}
    void ClearMsg() {}
    bool Match(FoodType food, AnimalType animal) const {
        auto it = foodMatchDic.find(food);
        // A food that has no entry, such as kColorCount itself, matches nothing.
        return it != foodMatchDic.end() && it->second == animal;
    }

    std::map<FoodType, AnimalType> foodMatchDic;
    std::map<AnimalType, FoodType> animalMatchDic;

private:
    friend Singleton<ColorMgr>;
    ColorMgr() = default;
};
