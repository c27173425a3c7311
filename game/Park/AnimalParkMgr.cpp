#include "Park/AnimalParkMgr.h"

#include <algorithm>

#include "Battle/LevelMgr.h"
#include "Frame/Send.h"

double AnimalParkMgr::GetStoreSecondIncome() const {
    double sum = 0;
    for (auto& b : buildings) {
        auto* go = b.view.get();
        if (!b.ref || !go || !go->activeInHierarchy() || b.ref->VisitCount < 1) continue;
        sum += static_cast<double>(b.ref->Reward / b.ref->VisitCount);
    }
    return sum;
}

double AnimalParkMgr::GetSuccessReward() const {
    int level = LevelMgr::Instance().Level();
    return GetStoreSecondIncome() + std::max(0, std::min(10 * level, 150));
}

void AnimalParkMgr::Init() {
    InitMsg();
    InitView();
}

void AnimalParkMgr::InitMsg() { diamondSub_ = Send::Listen(SendType::DiamondChange, this, &AnimalParkMgr::OnDiamondChange); }

void AnimalParkMgr::ClearMsg() { diamondSub_.Reset(); }

void AnimalParkMgr::InitView() { info = std::make_unique<AnimalParkInfo>(); }
