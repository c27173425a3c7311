// Level layouts: the input is the only file of the level list, read by the game's layout loader as at
// start-up; every level it yields is then looked up as the board builder looks it up.
#include "Data/JsonMgr.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::PutContent("Json/JsonSettings.json", R"({"JsonFilelist": ["Json/FuzzLevels"]})");
    fuzz::LeaveSignalsToFuzzer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Game();
    fuzz::PutContent("Json/FuzzLevels.json", fuzz::Text(data, size));
    JsonMgr* json = JsonMgr::Instance();
    json->ParseJson();
    for (auto& [level, layout] : json->levelDic) {
        const o_Levels* found = json->LayoutOf(level);
        if (!found) std::abort();
        (void)found->Rows();
        (void)found->Lanes();
    }
    json->rootList.clear();
    json->levelDic.clear();
    json->levelSource.clear();
    fuzz::EndInput();
    return 0;
}
