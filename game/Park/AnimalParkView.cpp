/*
 * Shows the park from one number, the model's unlocked count, which decides the visible buildings,
 * the fence stage and the building for sale. The constructor collects the scene objects, then
 * SetData attaches the model and numbers the buildings. A change of the count needs a RefreshView
 * after it, as UnlockItem does.
 */
#include "Park/AnimalParkView.h"

#include <string>

#include "Battle/ToolMgr.h"
#include "Frame/ObjectPool.h"
#include "Frame/Send.h"

AnimalParkView::AnimalParkView(engine::GameObject* o) : go_(o) {
    auto& pool = ObjectPool::Instance();
    unlockBuildingUI = std::make_unique<UnlockBuildingUIView>(pool.Get("Park", "UnlockUI", pool.PoolTrans(), false));
    // The panel is made before this return because SetData and OnDiamondChange use it without a
    // check, even when there is no scene.
    if (!o) return;
    if (auto* houses = o->Find("Houses")) {
        houseRoot = houses;
        for (auto* t : ToolMgr::FindAllFirstChild(houses))
            parkItemViews.push_back(std::make_unique<ParkItemView>(&t->gameObject()));
    }
    if (auto* fence = o->Find("Fence"))
        for (int n = 0;; ++n) {
            engine::GameObject* stage = fence->Find("Fence" + std::to_string(n));
            // Stages are read up to the first gap, so index and stage number agree: of Fence0,
            // Fence1 and Fence3, the first two are kept.
            if (!stage) break;
            fences.emplace_back(stage);
        }
}

void AnimalParkView::SetData(AnimalParkInfo* info) {
    info_ = info;
    for (size_t i = 0; i < parkItemViews.size(); ++i) parkItemViews[i]->SetData(static_cast<int>(i) + 1);
    unlockBuildingUI->SetData(this);
    unlockBuildingUI->RefreshView();
    unlockBuildingUI->RefreshBtn();
    RefreshView();
}

void AnimalParkView::RefreshView() {
    int count = info_ ? info_->Count() : 0;
    for (size_t i = 0; i < parkItemViews.size(); ++i) parkItemViews[i]->RefreshView(count >= static_cast<int>(i) + 1);
    const int stage = info_ ? info_->ShowFenceIndex() : 0;
    for (size_t n = 0; n < fences.size(); ++n)
        if (auto* f = fences[n].get()) f->SetActive(static_cast<int>(n) == stage);
}

int AnimalParkView::ShownFence() const {
    for (size_t n = 0; n < fences.size(); ++n)
        if (auto* f = fences[n].get(); f && f->activeSelf()) return static_cast<int>(n);
    return -1;
}

ParkItemView* AnimalParkView::GetNextItem() const {
    int count = info_ ? info_->Count() : 0;
    // The count doubles as the index of the next building: with 3 bought, index 3 is building 4.
    if (count < 0 || count >= static_cast<int>(parkItemViews.size())) return nullptr;
    return parkItemViews[static_cast<size_t>(count)].get();
}

void AnimalParkView::UnlockItem() {
    if (!info_) return;
    // Fetched before the count goes up, as GetNextItem would then give the building after it. The
    // message goes last, so its listeners already see the new count.
    ParkItemView* next = GetNextItem();
    if (!next) return;  // every building is bought: there is nothing more to count
    next->UnlockItem();
    info_->UnlockItem();
    RefreshView();
    Send::SendMsg(SendType::RefreshParkTarget);
}

double AnimalParkView::GetStoreSecondIncome() const {
    double sum = 0;
    for (auto& v : parkItemViews)
        if (v->Active()) sum += v->GetSecIncome();
    return sum;
}

void AnimalParkView::Update(float dt) {
    for (auto& v : parkItemViews) v->Update(dt);
}

void AnimalParkView::OnDiamondChange() { unlockBuildingUI->RefreshBtn(); }
