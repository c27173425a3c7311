#pragma once
// Gold and diamonds: whole amounts, saved at once, each change announced.
#include <string_view>

#include "Frame/PrefKeys.h"
#include "Frame/Singleton.h"

enum class CurrencyType : int32_t { Gold = 0, Diamond = 1 };

class CurrencyMgr : public Singleton<CurrencyMgr> {
public:
    static constexpr std::string_view GOLD = prefkey::Gold;
    static constexpr std::string_view DIAMOND = prefkey::Diamond;
    // The most of either that a save may hold: far beyond what play earns, and every whole amount up
    // to it is exact in a double.
    static constexpr double kMostHeld = 1e15;

    // Reads both amounts. The save is the player's file: an amount that is not a finite number from
    // 0 to kMostHeld is logged, brought into that range (0 when it is no number at all) and saved
    // back, so it is mended once.
    void Init();
    double Gold() const { return m_gold; }
    // Rounds to a whole amount (halves to even), saves it and sends GoldChange [change, new amount].
    void SetGold(double value);
    double Diamond() const { return m_diamond; }
    // Rounds and saves like gold; sends DiamondChange (empty).
    void SetDiamond(double value);

private:
    friend Singleton<CurrencyMgr>;
    CurrencyMgr() = default;
    double m_gold = 0;
    double m_diamond = 0;
};
