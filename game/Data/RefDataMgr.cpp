#include "Data/RefDataMgr.h"

#include "Data/RefBlock.h"
#include "Data/RefColor.h"
#include "Data/RefFloor.h"
#include "Data/RefGuide.h"
#include "Data/RefLanguage.h"
#include "Data/RefLevel.h"
#include "Data/RefLook.h"
#include "Data/RefPark.h"
#include "Data/RefProp.h"
#include "Data/RefShop.h"
#include "Data/RefSign.h"
#include "Data/RefTask.h"
#include "Data/RefUnits.h"
#include "Frame/LocalAssetMgr.h"

namespace {
template <typename K, typename V>
RefDataMgr::Table Entry(bool basic) {
    static const std::string name = D2TableMgr::TableName<V>();
    return {name.c_str(), [](RefDataMgr& m) { m.LoadGeneric<K, V>(V::cacheMap()); }, basic};
}
}  // namespace

const std::vector<RefDataMgr::Table>& RefDataMgr::Tables() {
    static const std::vector<Table> tables = {
        Entry<int32_t, RefShop>(true),   Entry<int32_t, RefUnits>(true), Entry<int32_t, RefLevel>(true),
        Entry<int32_t, RefFloor>(true),  Entry<int32_t, RefPark>(true),  Entry<int32_t, RefProp>(true),
        Entry<int32_t, RefBlock>(true),  Entry<int32_t, RefColor>(true), Entry<int32_t, RefGuide>(true),
        Entry<int32_t, RefSign>(false),  Entry<int32_t, RefTask>(false), Entry<std::string, RefLanguage>(false),
        Entry<int32_t, RefLook>(false),
    };
    return tables;
}

void RefDataMgr::InitBasic() {
    for (auto& t : Tables())
        if (t.basic) t.load(*this);
}

void RefDataMgr::InitExtra() {
    // The game runs without any of these: a content folder that lacks one leaves its map empty and
    // logs nothing about it (the content checker still names it).
    for (auto& t : Tables())
        if (!t.basic && LocalAssetMgr::Instance().HasRefData(t.name)) t.load(*this);
}

engine::Routine RefDataMgr::Init() {
    engine::Log::Info("RefDataMgr Init Start!!!");
    // No table is loaded this way at present; each entry would run to its end before the next.
    engine::Log::Info("RefDataMgr Init End!!!");
    co_return;
}
