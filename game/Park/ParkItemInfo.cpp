/*
 * Keeps a building's visit count, saved by SetProgress, and derives its share of full and its
 * payout. Without a RefPark row the full count is 0, so AddCount does nothing and income is 0.
 */
#include "Park/ParkItemInfo.h"

#include "Frame/LocalSave.h"
#include "Logic/CurrencyMgr.h"

ParkItemInfo::ParkItemInfo(int index) : Index(index), refPark(RefPark::GetRef(index)) {
    AllVisitCount = refPark ? refPark->VisitCount : 0;
    m_progress = LocalSave::GetInt(GetSaveKey(ITEM_PROGRESS), 0);
}

void ParkItemInfo::SetProgress(int value) {
    m_progress = value;
    LocalSave::SetInt(GetSaveKey(ITEM_PROGRESS), value);
}

void ParkItemInfo::AddCount() {
    if (m_progress < AllVisitCount) SetProgress(m_progress + 1);
}

// Pays the whole reward whatever the count is; the bubble that leads here is shown only at full
// progress.
void ParkItemInfo::ClearCount() {
    SetProgress(0);
    auto& c = CurrencyMgr::Instance();
    c.SetDiamond(c.Diamond() + GetIncome());
}

float ParkItemInfo::GetProgress() const {
    // A row without visits (which the content checker reports) reads as full rather than dividing by 0.
    if (AllVisitCount < 1) return 1.0f;
    // The casts avoid integer division: 3 of 4 visits gives 0.75, not 0.
    return static_cast<float>(m_progress) / static_cast<float>(AllVisitCount);
}

double ParkItemInfo::GetSecIncome() const {
    if (!refPark || refPark->VisitCount < 1) return 0;
    return static_cast<double>(refPark->Reward / refPark->VisitCount);
}
