#pragma once
// Boosters: unlock level, place in the bottom panel, price and description. Table "refdata/prop",
// keyed by "ItemID"; one row per booster.
#include <cstdint>
#include <string>

#include "Data/GameTypes.h"
#include "Data/RefBase.h"

class RefProp : public RefRecord<RefProp, int32_t> {
public:
    static constexpr std::string_view TypeName = "RefProp";
    std::string GetFirstKeyName() const override { return "ItemID"; }
    void LoadByLine(const RowMap& _value, int _line) override {
        RefBase::LoadByLine(_value, _line);
        ItemID = GetInt("ItemID");
        propType = GetEnum<PropType>("PropType");
        UnlockLevel = GetInt("UnlockLevel");
        Index = GetInt("Index");
        Price = GetDouble("Price", true);  // an empty price skips the row
        Desc = GetString("Desc");
    }
    // The row of a booster, or nullptr.
    static std::shared_ptr<RefProp> ForType(PropType type) {
        for (auto& [id, r] : cacheMap())
            if (r->propType == type) return r;
        return nullptr;
    }

    int32_t ItemID = 0;
    PropType propType = PropType::Magnet;
    int32_t UnlockLevel = 0;
    int32_t Index = 0;
    double Price = 0;
    std::string Desc;
};
