#pragma once
// Template and icon names of the animals and foods by colour.
#include <map>
#include <string>

#include "Data/GameTypes.h"
#include "Frame/Singleton.h"

class GetStringMgr : public Singleton<GetStringMgr> {
public:
    void Init() { InitString(); }
    void InitString();
    void InitMsg() {}
    void Clear() {}
    void ClearMsg() {}

    std::map<FoodType, std::string> foodIconNameDic;
    std::map<FoodType, std::string> foodNameDic;
    std::map<AnimalType, std::string> animalNameDic;

private:
    friend Singleton<GetStringMgr>;
    GetStringMgr() = default;
};
