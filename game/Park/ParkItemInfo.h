#pragma once
// One park building's model: its visit counter, which fills while the park runs and pays when collected.
#include <memory>
#include <string>
#include <string_view>

#include "Data/RefPark.h"
#include "Frame/PrefKeys.h"

class ParkItemInfo {
public:
    static constexpr std::string_view ITEM_PROGRESS = prefkey::ParkItemProgress;
    explicit ParkItemInfo(int index);

    std::string GetSaveKey(std::string_view prefix) const { return std::string(prefix) + std::to_string(Index); }
    int Progress() const { return m_progress; }
    void SetProgress(int value);
    // One visit more, up to the full counter.
    void AddCount();
    // Collects: the counter back to 0, then the building's reward in diamonds.
    void ClearCount();
    float GetProgress() const;
    double UnlockPrice() const { return refPark ? refPark->UnlockCost : 0; }
    double GetIncome() const { return refPark ? refPark->Reward : 0; }
    double GetSecIncome() const;

    int Index = 0;
    int AllVisitCount = 0;
    std::shared_ptr<RefPark> refPark;

private:
    int m_progress = 0;
};
