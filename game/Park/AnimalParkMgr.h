#pragma once
// The park's model and its scene: the unlocked count and next price, the buildings on screen with their
// visit counters, the income of the unlocked buildings and the diamonds a won level pays.
#include <memory>

#include "Frame/Payload.h"
#include "Frame/Send.h"
#include "Frame/Singleton.h"
#include "Park/AnimalParkInfo.h"
#include "Park/AnimalParkView.h"
#include "Park/ParkItemInfo.h"

class AnimalParkMgr : public Singleton<AnimalParkMgr> {
public:
    void Init();
    void InitMsg();
    void ClearMsg();
    void Clear() { ClearMsg(); }
    void OnDiamondChange(const Payload&);
    // Makes the park-wide model and the park scene ("Park/AnimalWorld" from the pool) over it.
    void InitView();
    bool HasCanUnlock() const { return info && info->HasCanUnlock(); }
    // The park scene's per-frame step: every unlocked building's visit timer and animals, whether or
    // not the park is on screen.
    void Update();
    // The park's total income per step: Reward / VisitCount of each unlocked building, in whole numbers.
    double GetStoreSecondIncome() const;
    // Diamonds for a won level: the park's income plus 10 per level, at most 150.
    double GetSuccessReward() const;
    AnimalParkView* parkView() const { return parkView_.get(); }

    std::unique_ptr<AnimalParkInfo> info;

private:
    friend Singleton<AnimalParkMgr>;
    AnimalParkMgr() = default;

    std::unique_ptr<AnimalParkView> parkView_;
    Subscription diamondSub_;
};
