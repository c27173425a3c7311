#pragma once
// Loads a record type's table into a map of records, at once or as a routine.
#include <string>

#include "Data/D2TableMgr.h"
#include "Frame/LocalAssetMgr.h"
#include "Frame/Singleton.h"
#include "engine/Routine.h"

template <typename T>
class BaseRefDataMgr : public Singleton<T> {
public:
    // The endings a table's file may have, in the order the resource store tries them.
    static inline const std::vector<std::string> kTableEndings = {".tsv", ".txt", ".json", ".csv"};
    // Tables started and not yet parsed.
    static inline int pendings = 0;

    template <typename K, typename V>
    void LoadGeneric(RefTable<K, V>& _table) {
        engine::Log::Info(tabletext::Format("LoadTable:<{0}> start ...", {D2TableMgr::TableName<V>()}));
        LoadNow<K, V>(_table);
    }

    template <typename K, typename V>
    engine::Routine Co_LoadGeneric(RefTable<K, V>& _table) {
        LoadNow<K, V>(_table);
        while (pendings > 0) co_await engine::NextFrame{};
    }

    template <typename X>
    static std::optional<X> ParseValue(std::string_view _value) {
        return RefBase::ParseValue<X>(_value);
    }

private:
    template <typename K, typename V>
    void LoadNow(RefTable<K, V>& _table) {
        ++pendings;
        const std::string name = D2TableMgr::TableName<V>();
        LocalAssetMgr::Instance().Load_RefData(name, [&](const engine::TextAsset* text) {
            TableInfo info = D2TableMgr::LoadTable(text, 2, 3, ContentProblem::FileOf("refdata/" + name, kTableEndings));
            D2TableMgr::LoadByTable<K, V>(_table, info);
            --pendings;
        });
    }
};
