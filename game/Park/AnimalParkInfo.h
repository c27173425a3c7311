#pragma once
// The park-wide model: how many buildings are unlocked, the next one's price and whether it can be bought.
#include <string_view>

#include "Frame/PrefKeys.h"

class AnimalParkInfo {
public:
    static constexpr std::string_view PARKITEM_COUNT = prefkey::ParkItemCount;
    static constexpr int kMaxItems = 10;        // prices and unlocks consider this many buildings
    static constexpr double kPriceBeyond = 100; // the price asked past the last priced building

    AnimalParkInfo();
    int Count() const { return m_count; }
    void SetCount(int value);
    void UnlockItem() { SetCount(m_count + 1); }
    // The diamonds the next building costs.
    double GetPrice() const;
    bool HasCanUnlock() const;
    // 0 below 5 unlocked buildings, 1 below 10, else 2.
    int ShowFenceIndex() const;
    void SetData() {}
    void ClearData() {}

private:
    int m_count = 0;
};
