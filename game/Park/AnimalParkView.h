#pragma once
// The park on screen: the buildings under "Houses" (shown as the unlocked count allows), the fence
// round the park (the stage "Fence/Fence<n>" of the unlocked count), the price panel over the next
// building, and the per-frame step of every building.
#include <memory>
#include <vector>

#include "Park/AnimalParkInfo.h"
#include "Park/ParkItemView.h"
#include "Park/UnlockBuildingUIView.h"
#include "engine/GameObject.h"

class AnimalParkView {
public:
    explicit AnimalParkView(engine::GameObject* o);
    engine::GameObject* go() const { return go_.get(); }
    engine::Transform* Tran() const { return go_ ? &go_->transform() : nullptr; }
    AnimalParkInfo* info() const { return info_; }

    void SetData(AnimalParkInfo* info);
    // Building i (1-based) shows exactly when the count is at least i, and the fence of the count's
    // stage alone.
    void RefreshView();
    // The fence stage shown (its object is active), or -1 when the park has none.
    int ShownFence() const;
    // The building for sale next, or nullptr when every one is bought.
    ParkItemView* GetNextItem() const;
    // Buys the next building: its pop, the count up, the refresh, and the camera told.
    void UnlockItem();
    double GetStoreSecondIncome() const;
    void Update(float dt);
    void OnDiamondChange();
    void ClearData() {}

    engine::Handle<engine::GameObject> houseRoot;
    std::vector<engine::Handle<engine::GameObject>> fences;  // "Fence/Fence0" ... in stage order
    std::unique_ptr<UnlockBuildingUIView> unlockBuildingUI;
    std::vector<std::unique_ptr<ParkItemView>> parkItemViews;

private:
    engine::Handle<engine::GameObject> go_;
    AnimalParkInfo* info_ = nullptr;
};
