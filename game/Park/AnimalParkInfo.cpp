#include "Park/AnimalParkInfo.h"

#include "Data/RefPark.h"
#include "Frame/LocalSave.h"
#include "Logic/CurrencyMgr.h"

// The buildings owned, from none to every one there is.
AnimalParkInfo::AnimalParkInfo() : m_count(LocalSave::GetIntIn("AnimalParkInfo", PARKITEM_COUNT, 0, 0, kMaxItems)) {}

void AnimalParkInfo::SetCount(int value) {
    m_count = value;
    LocalSave::SetInt(PARKITEM_COUNT, value);
}

double AnimalParkInfo::GetPrice() const {
    if (m_count >= kMaxItems) return kPriceBeyond;
    auto row = RefPark::GetRef(m_count + 1);  // a missing row is logged by the table
    return row ? row->UnlockCost : kPriceBeyond;
}

bool AnimalParkInfo::HasCanUnlock() const {
    if (m_count > kMaxItems - 1) return false;
    return CurrencyMgr::Instance().Diamond() >= GetPrice();
}

int AnimalParkInfo::ShowFenceIndex() const {
    if (m_count < 5) return 0;
    if (m_count < 10) return 1;
    return 2;
}
