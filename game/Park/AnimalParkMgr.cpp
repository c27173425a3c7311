/*
 * Ties the park's model and view to the game: diamond changes and frame steps are passed on to the
 * view, and the income is read back from it. Until InitView has made the view, updates do nothing
 * and the income is 0.
 */
#include "Park/AnimalParkMgr.h"

#include <algorithm>

#include "Battle/LevelMgr.h"
#include "Frame/ObjectPool.h"
#include "Frame/Send.h"
#include "engine/Engine.h"
#include "engine/Log.h"

double AnimalParkMgr::GetStoreSecondIncome() const { return parkView_ ? parkView_->GetStoreSecondIncome() : 0; }

double AnimalParkMgr::GetSuccessReward() const {
    int level = LevelMgr::Instance().Level();
    // The cap holds the level's share alone: level 7 adds 70, level 20 adds 150, and the income
    // comes on top.
    return GetStoreSecondIncome() + std::max(0, std::min(10 * level, 150));
}

void AnimalParkMgr::Init() {
    InitMsg();
    InitView();
}

void AnimalParkMgr::InitMsg() { diamondSub_ = Send::Listen(SendType::DiamondChange, this, &AnimalParkMgr::OnDiamondChange); }

void AnimalParkMgr::ClearMsg() { diamondSub_.Reset(); }

void AnimalParkMgr::OnDiamondChange(const Payload&) {
    if (parkView_) parkView_->OnDiamondChange();
}

void AnimalParkMgr::InitView() {
    info = std::make_unique<AnimalParkInfo>();
    auto& pool = ObjectPool::Instance();
    engine::GameObject* world = pool.Get("Park", "AnimalWorld", pool.PoolTrans(), false);
    if (!world) engine::Log::Error("AnimalParkMgr: the park has no scene; no building can be shown or bought");
    parkView_ = std::make_unique<AnimalParkView>(world);
    parkView_->SetData(info.get());
}

void AnimalParkMgr::Update() {
    if (parkView_) parkView_->Update(static_cast<float>(engine::Engine::Get().clock().DeltaTime()));
}
