#pragma once
// The park's model. So far: the income of the unlocked buildings and the diamonds a won level pays.
#include <memory>
#include <vector>

#include "Data/RefPark.h"
#include "Frame/Singleton.h"
#include "engine/GameObject.h"

class AnimalParkMgr : public Singleton<AnimalParkMgr> {
public:
    struct Building {
        std::shared_ptr<RefPark> ref;
        engine::Ref<engine::GameObject> view;  // counts while its scene object is active (unlocked)
    };
    // The park's total income per step: Reward / VisitCount of each unlocked building, in whole numbers.
    double GetStoreSecondIncome() const;
    // Diamonds for a won level: the park's income plus 10 per level, at most 150.
    double GetSuccessReward() const;

    std::vector<Building> buildings;

private:
    friend Singleton<AnimalParkMgr>;
    AnimalParkMgr() = default;
};
