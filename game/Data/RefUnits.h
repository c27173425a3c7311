#pragma once
// Suffixes of large numbers (K, M, ...). Table "refdata/units", keyed by "UnitsID".
#include <cstdint>
#include <string>

#include "Data/GameTypes.h"
#include "Data/RefBase.h"

class RefUnits : public RefRecord<RefUnits, int32_t> {
public:
    static constexpr std::string_view TypeName = "RefUnits";
    std::string GetFirstKeyName() const override { return "UnitsID"; }
    void LoadByLine(const RowMap& _value, int _line) override {
        RefBase::LoadByLine(_value, _line);
        UnitsID = GetInt("UnitsID");
        Part = GetString("Part");
    }

    int32_t UnitsID = 0;
    std::string Part;
};
