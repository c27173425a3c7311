#pragma once
// The waiting slots of the board, opened by level. Table "refdata/block", keyed by "ItemID".
#include <cstdint>
#include <string>

#include "Data/GameTypes.h"
#include "Data/RefBase.h"

class RefBlock : public RefRecord<RefBlock, int32_t> {
public:
    static constexpr std::string_view TypeName = "RefBlock";
    std::string GetFirstKeyName() const override { return "ItemID"; }
    void LoadByLine(const RowMap& _value, int _line) override {
        RefBase::LoadByLine(_value, _line);
        ItemID = GetInt("ItemID");
        Index = GetInt("Index");
        UnlockLevel = GetInt("UnlockLevel");
    }

    int32_t ItemID = 0;
    int32_t Index = 0;
    int32_t UnlockLevel = 0;
};
