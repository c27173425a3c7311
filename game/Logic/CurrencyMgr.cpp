/*
 * Keeps gold and diamonds in memory and as text in the local save. Init loads both through a
 * reader that repairs bad entries; the setters round, save and then send a message, so listeners
 * find the new amount already held and stored.
 */
#include "Logic/CurrencyMgr.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Frame/LocalSave.h"
#include "Frame/NumberFormat.h"
#include "Frame/Send.h"
#include "engine/Log.h"

namespace {
double ReadAmount(std::string_view key) {
    const std::string text = LocalSave::GetString(key, "0");
    double value = 0;
    const bool readable = numfmt::ReadDouble(text, value);  // logs text that is no number
    // NaN fails both comparisons and so falls through to the repair.
    if (readable && value >= 0 && value <= CurrencyMgr::kMostHeld) return value;
    // Clamping is for finite values: -5 becomes 0 and 2e15 becomes 1e15, while infinity becomes 0,
    // not the maximum.
    const double kept = std::isfinite(value) ? std::clamp(value, 0.0, CurrencyMgr::kMostHeld) : 0.0;
    if (readable)
        engine::Log::Error("CurrencyMgr: stored " + std::string(key) + " " + text + " is outside 0.." +
                           numfmt::Format0(CurrencyMgr::kMostHeld) + "; using " + numfmt::Format0(kept));
    LocalSave::SetString(key, numfmt::Format0(kept));
    return kept;
}
}  // namespace

void CurrencyMgr::Init() {
    m_gold = ReadAmount(GOLD);
    m_diamond = ReadAmount(DIAMOND);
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
