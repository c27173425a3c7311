/*
 * Copies one row of the colour table into a record of two numbers and four texts, which cacheMap
 * then serves by ItemID.
 */
#pragma once
// The colours and their look. Table "refdata/color", keyed by "ItemID".
#include <cstdint>
#include <string>

#include "Data/GameTypes.h"
#include "Data/RefBase.h"

class RefColor : public RefRecord<RefColor, int32_t> {
public:
    static constexpr std::string_view TypeName = "RefColor";
    std::string GetFirstKeyName() const override { return "ItemID"; }
    void LoadByLine(const RowMap& _value, int _line) override {
        // Comes first because it stores the row that the getters below read their cells from.
        RefBase::LoadByLine(_value, _line);
        ItemID = GetInt("ItemID");
        ColorID = GetInt("ColorID");
        Highlight = GetString("Highlight");
        Shadow = GetString("Shadow");
        Texture = GetString("Texture");
        Name = GetString("Name");
    }

    int32_t ItemID = 0;
    int32_t ColorID = 0;
    std::string Highlight;
    std::string Shadow;
    std::string Texture;
    std::string Name;
};
