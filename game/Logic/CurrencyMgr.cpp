#include "Logic/CurrencyMgr.h"

#include <cmath>

#include "Frame/LocalSave.h"
#include "Frame/NumberFormat.h"
#include "Frame/Send.h"

void CurrencyMgr::Init() {
    numfmt::ReadDouble(LocalSave::GetString(GOLD, "0"), m_gold);
    numfmt::ReadDouble(LocalSave::GetString(DIAMOND, "0"), m_diamond);
}

void CurrencyMgr::SetGold(double value) {
    double previous = m_gold;
    m_gold = std::nearbyint(value);
    // The amount held is what is saved, so the next start reads the same number.
    LocalSave::SetString(GOLD, numfmt::Format0(m_gold));
    Send::SendMsg(SendType::GoldChange, m_gold - previous, m_gold);
}

void CurrencyMgr::SetDiamond(double value) {
    m_diamond = std::nearbyint(value);
    LocalSave::SetString(DIAMOND, numfmt::Format0(m_diamond));
    Send::SendMsg(SendType::DiamondChange);
}
