/*
 * Copies one shop row into a record: the item's key, its unlock kind with a number beside it, and
 * a text.
 */
#pragma once
// Collection items and how each unlocks. Table "refdata/shop", keyed by "ItemId".
#include <cstdint>
#include <string>

#include "Data/GameTypes.h"
#include "Data/RefBase.h"

class RefShop : public RefRecord<RefShop, int32_t> {
public:
    static constexpr std::string_view TypeName = "RefShop";
    std::string GetFirstKeyName() const override { return "ItemId"; }
    void LoadByLine(const RowMap& _value, int _line) override {
        RefBase::LoadByLine(_value, _line);
        ItemId = GetInt("ItemId");
        // The leading :: names the enumeration, as the member of the same name hides it here.
        UnLockType = GetEnum<::UnLockType>("UnLockType");
        Param = GetInt("Param");
        Desc = GetString("Desc");
    }

    int32_t ItemId = 0;
    ::UnLockType UnLockType = static_cast<::UnLockType>(0);
    int32_t Param = 0;
    std::string Desc;
};
