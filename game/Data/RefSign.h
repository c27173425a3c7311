/*
 * Copies one sign-in row into a record: the day as key, then the reward's kind and amount.
 */
#pragma once
// Daily sign-in rewards. Table "refdata/sign", keyed by "Day".
#include <cstdint>
#include <string>

#include "Data/GameTypes.h"
#include "Data/RefBase.h"

class RefSign : public RefRecord<RefSign, int32_t> {
public:
    static constexpr std::string_view TypeName = "RefSign";
    std::string GetFirstKeyName() const override { return "Day"; }
    void LoadByLine(const RowMap& _value, int _line) override {
        RefBase::LoadByLine(_value, _line);
        Day = GetInt("Day");
        // A missing column drops the whole row, while an unknown name is reported and stored as 0.
        RewardType = GetEnum<::RewardType>("RewardType");
        RewardNum = GetInt("RewardNum");
    }

    int32_t Day = 0;
    ::RewardType RewardType = static_cast<::RewardType>(0);
    int32_t RewardNum = 0;
};
