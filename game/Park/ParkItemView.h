#pragma once
// One building of the park: shown once bought, its visit counter stepping every 3 s up to full, its
// bubble paying the reward once when collected, and its animals wandering between its walk points.
#include <memory>
#include <string>
#include <vector>

#include "Park/ParkAnimalView.h"
#include "Park/ParkItemInfo.h"
#include "Park/ParkWalkArea.h"
#include "Park/ProgressProxy.h"
#include "Park/WalkPoint.h"
#include "engine/GameObject.h"

class ParkItemView {
public:
    static constexpr float kIntervalTime = 3;
    explicit ParkItemView(engine::GameObject* o);

    engine::GameObject* go() const { return go_.get(); }
    engine::Transform* Tran() const { return go_ ? &go_->transform() : nullptr; }
    int Index() const { return index_; }
    ParkItemInfo* info() const { return info_.get(); }

    void SetData(int index);
    void ClearData();
    void RefreshView(bool isShow);
    // The unlock pop: active, then (1.2, 1, 1.2) and back over 0.15 s each.
    void UnlockItem();
    void AddProgress();
    void OnClickAction();
    double GetSecIncome() const { return info_ ? info_->GetSecIncome() : 0; }
    void AnimalWalk(ParkAnimalView& animal);
    // A free walk point chosen at random, or nullptr when every one is claimed.
    WalkPoint* GetWalkPoint();
    void Update(float dt);
    bool Active() const;

    engine::Handle<engine::GameObject> animalRoot;
    engine::Handle<ProgressProxy> progressProxy;
    const ParkWalkArea* walkArea = nullptr;
    std::vector<std::unique_ptr<ParkAnimalView>> parkAnimals;
    std::vector<std::unique_ptr<WalkPoint>> walkPoints;
    float curTime = 0;
    float intervalTime = kIntervalTime;

private:
    // The cells of the building's animals other than self.
    const std::vector<glm::ivec2>& BusyFor(const ParkAnimalView* self);
    std::vector<glm::ivec2> busy_;
    engine::Handle<engine::GameObject> go_;
    int index_ = 0;
    std::unique_ptr<ParkItemInfo> info_;
};
