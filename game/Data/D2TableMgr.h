#pragma once
// The two-pass table parser. The first pass turns tab-separated text into rows keyed by their first
// cell; the second builds one record per row.
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>

#include "Data/RefBase.h"
#include "Data/TableTypes.h"
#include "engine/Assets.h"

class D2TableMgr {
public:
    // The first pass over a text resource, named after it; an absent resource gives an empty map.
    static TableInfo LoadTable(const engine::TextAsset* tableText, int fieldLine, int contentLine);
    // rowLines, when given, receives the line number (as counted here) of each row kept, in order.
    static TableInfo LoadTableByText(const std::string& tableName, std::string_view tableText, int fieldLine,
                                     int contentLine, std::vector<int>* rowLines = nullptr,
                                     std::vector<std::string>* fieldNames = nullptr);

    // The table's name for a record type: its name without "Ref", in lower case.
    template <typename T>
    static std::string TableName() {
        std::string_view full = T::TypeName;
        return tabletext::ToLower(full.size() > 3 ? full.substr(3) : std::string_view{});
    }

    // The second pass: one record per row, in file order; a row that fails is logged and dropped.
    template <typename K, typename T>
    static bool LoadByTable(RefTable<K, T>& _table, const TableInfo& tableInfo) {
        const std::string name = TableName<T>();
        int line = 3;
        for (auto& [key, row] : tableInfo) {
            try {
                LoadGenericLineBySelf<K, T>(_table, row, line);
            } catch (const std::exception& e) {
                RefBase::ClearData();
                engine::Log::Error(e.what());
                engine::Log::Error(tabletext::Format("{0}表第{1}行解析错误 字段填写错误或是枚举不存在或是存在空行",
                                                     {name, std::to_string(line)}));
            }
            ++line;
        }
        engine::Log::Info(tabletext::Format("LoadTable:<{0}> end !!! cnt:{1}", {name, std::to_string(_table.size())}));
        return true;
    }

    // Builds one record and stores it under its key (a later record with the same key replaces it).
    template <typename K, typename T>
    static void LoadGenericLineBySelf(RefTable<K, T>& _table, const RowMap& _value, int _line) {
        auto record = std::make_shared<T>();
        auto cellIt = _value.find(record->GetFirstKeyName());
        std::string cell = cellIt == _value.end() ? std::string{} : cellIt->second;
        K key{};
        if constexpr (std::is_same_v<K, std::string>) {
            key = cell;
        } else if constexpr (std::is_enum_v<K>) {
            auto parsed = enums::Parse<K>(cell);
            if (!parsed)
                throw TableRowError("Requested value '" + cell + "' was not found in " +
                                    std::string(enums::TypeName<K>()) + ".");
            key = *parsed;
        } else {
            static_assert(std::is_same_v<K, int32_t>, "table keys are 32-bit integers, texts or enumerations");
            key = numfmt::ParseInt32(cell).value_or(0);
        }
        record->LoadByLine(_value, _line);
        RefBase::ClearData();
        _table.Set(key, std::move(record));
    }
};
