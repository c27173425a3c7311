// The colour table: read as the game reads it, then turned into the level's colour list and each
// colour's highlight and shadow parsed as the board does.
#include "Battle/LevelMgr.h"
#include "Battle/ToolMgr.h"
#include "Data/RefColor.h"
#include "Data/RefDataMgr.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Game();
    RefColor::cacheMap().clear();
    fuzz::PutContent("refdata/color.tsv", fuzz::Text(data, size));
    RefDataMgr::Instance().LoadGeneric<int32_t, RefColor>(RefColor::cacheMap());

    auto& level = LevelMgr::Instance();
    level.ColorInit();
    for (auto& [id, color] : RefColor::cacheMap()) {
        ToolMgr::HexToColor(color->Highlight);
        ToolMgr::HexToColor(color->Shadow);
        level.GetRefColorFromID(color->ColorID);
    }
    for (int id = -1; id < 9; ++id) level.GetRefColorFromID(id);
    level.GetRandomColor();
    RefColor::cacheMap().clear();
    level.ColorInit();
    fuzz::EndInput();
    return 0;
}
