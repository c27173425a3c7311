// The reference tables: the first byte picks the table, the rest is its file. The file is read as the
// game reads it at start-up (the table text parser, then one typed record per row), and the records
// are then used the way the game uses them.
#include "Battle/ToolMgr.h"
#include "Data/RefBlock.h"
#include "Data/RefColor.h"
#include "Data/RefDataMgr.h"
#include "Data/RefFloor.h"
#include "Data/RefGuide.h"
#include "Data/RefLanguage.h"
#include "Data/RefLevel.h"
#include "Data/RefPark.h"
#include "Data/RefProp.h"
#include "Data/RefShop.h"
#include "Data/RefSign.h"
#include "Data/RefTask.h"
#include "Data/RefUnits.h"
#include "FuzzSupport.h"

namespace {

template <typename K, typename V>
void Load(std::string_view text) {
    V::cacheMap().clear();
    fuzz::PutContent("refdata/" + D2TableMgr::TableName<V>() + ".tsv", text);
    RefDataMgr::Instance().LoadGeneric<K, V>(V::cacheMap());
}

template <typename V>
void Drop() {
    V::cacheMap().clear();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    fuzz::Game();
    std::string_view text = fuzz::Text(data + 1, size - 1);
    switch (data[0] % 12) {
        case 0: Load<int32_t, RefShop>(text); break;
        case 1:
            Load<int32_t, RefUnits>(text);
            for (double n : {999.0, 1e6, 1e30, 1e300}) ToolMgr::ACNum(n, false, 3);
            break;
        case 2:
            Load<int32_t, RefLevel>(text);
            for (int level : {1, 2, 50, 100000}) RefLevel::GetRefFor(level);
            break;
        case 3: Load<int32_t, RefFloor>(text); break;
        case 4: Load<int32_t, RefPark>(text); break;
        case 5:
            Load<int32_t, RefProp>(text);
            for (auto& [type, name] : EnumInfo<PropType>::entries) RefProp::ForType(type);
            break;
        case 6: Load<int32_t, RefBlock>(text); break;
        case 7: Load<int32_t, RefColor>(text); break;
        case 8: Load<int32_t, RefGuide>(text); break;
        case 9: Load<int32_t, RefSign>(text); break;
        case 10: Load<int32_t, RefTask>(text); break;
        case 11: Load<std::string, RefLanguage>(text); break;
    }
    Drop<RefShop>(), Drop<RefUnits>(), Drop<RefLevel>(), Drop<RefFloor>(), Drop<RefPark>(), Drop<RefProp>();
    Drop<RefBlock>(), Drop<RefColor>(), Drop<RefGuide>(), Drop<RefSign>(), Drop<RefTask>(), Drop<RefLanguage>();
    fuzz::EndInput();
    return 0;
}
