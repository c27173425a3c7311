/*
 * Copies one floor row into a record holding a prefab text and two pairs of row and column
 * numbers.
 */
#pragma once
// Board floors. Table "refdata/floor", keyed by "Index".
#include <cstdint>
#include <string>

#include "Data/GameTypes.h"
#include "Data/RefBase.h"

class RefFloor : public RefRecord<RefFloor, int32_t> {
public:
    static constexpr std::string_view TypeName = "RefFloor";
    std::string GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const RowMap& _value, int _line) override {
        RefBase::LoadByLine(_value, _line);
        Index = GetInt("Index");
        Prefab = GetString("Prefab");
        // A cell here that is not a number leaves 0 in its field and the record is still kept.
        AnimalRow = GetInt("AnimalRow");
        AnimalCol = GetInt("AnimalCol");
        FoodRow = GetInt("FoodRow");
        FoodCol = GetInt("FoodCol");
    }

    int32_t Index = 0;
    std::string Prefab;
    int32_t AnimalRow = 0;
    int32_t AnimalCol = 0;
    int32_t FoodRow = 0;
    int32_t FoodCol = 0;
};
