#pragma once
// How each collection item dresses the board: its name, the sky's two colours and the floor's two.
// Table "refdata/look", keyed by "ItemId" (the item of the shop table). Colours are "r;g;b", each
// from 0 to 1.
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "Data/RefBase.h"

class RefLook : public RefRecord<RefLook, int32_t> {
public:
    static constexpr std::string_view TypeName = "RefLook";
    std::string GetFirstKeyName() const override { return "ItemId"; }
    void LoadByLine(const RowMap& _value, int _line) override {
        RefBase::LoadByLine(_value, _line);
        ItemId = GetInt("ItemId");
        Name = GetString("Name");
        SkyTop = Colour("SkyTop");
        SkyBottom = Colour("SkyBottom");
        Ground = Colour("Ground");
        Lanes = Colour("Lanes");
    }

    int32_t ItemId = 0;
    std::string Name;
    glm::vec4 SkyTop{1.0f}, SkyBottom{1.0f}, Ground{1.0f}, Lanes{1.0f};

private:
    glm::vec4 Colour(const std::string& key) const {
        auto parts = GetList<float>(key);
        const std::string* cell = Cell(key);
        bool fits = parts.size() == 3;
        for (float p : parts) fits = fits && p >= 0.0f && p <= 1.0f;
        if (!fits && cell) {
            ReportCell(key, "column " + tabletext::Quote(key) + " of RefLook: " + tabletext::Quote(*cell) +
                                " is not a colour of three numbers from 0 to 1 (\"r;g;b\"); the row is skipped");
            return glm::vec4(1.0f);
        }
        return fits ? glm::vec4(parts[0], parts[1], parts[2], 1.0f) : glm::vec4(1.0f);
    }
};
