#pragma once
// Per-level settings. Table "refdata/level", keyed by "Level"; the row 9999 serves every level
// without a row of its own.
#include <cstdint>
#include <string>

#include "Data/RefBase.h"

class RefLevel : public RefRecord<RefLevel, int32_t> {
public:
    static constexpr std::string_view TypeName = "RefLevel";
    static constexpr int32_t kFallbackLevel = 9999;
    std::string GetFirstKeyName() const override { return "Level"; }
    void LoadByLine(const RowMap& _value, int _line) override {
        RefBase::LoadByLine(_value, _line);
        Level = GetInt("Level");
        FloorIndex = GetInt("FloorIndex");
    }
    // The record of the current level, else the 9999 row; with neither, logs the miss.
    static std::shared_ptr<RefLevel> GetCurRef();
    static std::shared_ptr<RefLevel> GetRefFor(int32_t level);

    int32_t Level = 0;
    int32_t FloorIndex = 0;
};
