#pragma once
// The park's model: the unlocked count and next price, the income of the unlocked buildings and the
// diamonds a won level pays. The park scene, which makes the buildings, comes on top of it.
#include <memory>
#include <vector>

#include "Data/RefPark.h"
#include "Frame/Payload.h"
#include "Frame/Send.h"
#include "Frame/Singleton.h"
#include "Park/AnimalParkInfo.h"
#include "Park/ParkItemInfo.h"
#include "engine/GameObject.h"

class AnimalParkMgr : public Singleton<AnimalParkMgr> {
public:
    struct Building {
        std::shared_ptr<RefPark> ref;
        engine::Ref<engine::GameObject> view;  // counts while its scene object is active (unlocked)
    };
    void Init();
    void InitMsg();
    void ClearMsg();
    void Clear() { ClearMsg(); }
    void OnDiamondChange(const Payload&) {}
    // Makes the park-wide model; the park scene's buildings join it when the scene exists.
    void InitView();
    bool HasCanUnlock() const { return info && info->HasCanUnlock(); }
    // The park scene's per-frame step (its visit timers); nothing runs while the park has no scene.
    void Update() {}
    // The park's total income per step: Reward / VisitCount of each unlocked building, in whole numbers.
    double GetStoreSecondIncome() const;
    // Diamonds for a won level: the park's income plus 10 per level, at most 150.
    double GetSuccessReward() const;

    std::unique_ptr<AnimalParkInfo> info;
    std::vector<Building> buildings;

private:
    friend Singleton<AnimalParkMgr>;
    AnimalParkMgr() = default;

    Subscription diamondSub_;
};
