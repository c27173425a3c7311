#pragma once
// Tutorial guides and the level each is shown at. Table "refdata/guide", keyed by "ItemID".
#include <cstdint>
#include <string>

#include "Data/GameTypes.h"
#include "Data/RefBase.h"

class RefGuide : public RefRecord<RefGuide, int32_t> {
public:
    static constexpr std::string_view TypeName = "RefGuide";
    std::string GetFirstKeyName() const override { return "ItemID"; }
    void LoadByLine(const RowMap& _value, int _line) override {
        RefBase::LoadByLine(_value, _line);
        ItemID = GetInt("ItemID");
        Level = GetInt("Level");
        guideAnimType = GetEnum<::GuideAnimType>("GuideAnimType");
    }

    int32_t ItemID = 0;
    int32_t Level = 0;
    ::GuideAnimType guideAnimType = static_cast<::GuideAnimType>(0);
};
