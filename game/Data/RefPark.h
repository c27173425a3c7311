#pragma once
// Park buildings: price, reward per collection and visits to fill. Table "refdata/park", keyed by "Index".
#include <cstdint>
#include <string>

#include "Data/GameTypes.h"
#include "Data/RefBase.h"

class RefPark : public RefRecord<RefPark, int32_t> {
public:
    static constexpr std::string_view TypeName = "RefPark";
    std::string GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const RowMap& _value, int _line) override {
        RefBase::LoadByLine(_value, _line);
        Index = GetInt("Index");
        UnlockCost = GetInt("UnlockCost");
        Reward = GetInt("Reward");
        VisitCount = GetInt("VisitCount");
    }

    int32_t Index = 0;
    int32_t UnlockCost = 0;
    int32_t Reward = 0;
    int32_t VisitCount = 0;
};
