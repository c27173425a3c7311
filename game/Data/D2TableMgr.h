#pragma once
// The two-pass table parser. The first pass turns tab-separated text into rows keyed by their first
// cell; the second builds one record per row. Every problem is reported with its file, line and
// column (ContentProblem), after the reader's own text; a row that cannot be kept is dropped and
// the others load.
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "Data/ContentProblem.h"
#include "Data/RefBase.h"
#include "Data/TableTypes.h"
#include "engine/Assets.h"

class D2TableMgr {
public:
    // The first pass over a text resource, named after it; an absent resource gives an empty map.
    // file names the table's file in messages (the table's name when empty).
    static TableInfo LoadTable(const engine::TextAsset* tableText, int fieldLine, int contentLine,
                               const std::string& file = {});
    static TableInfo LoadTableByText(const std::string& tableName, std::string_view tableText, int fieldLine,
                                     int contentLine, const std::string& file = {});

    // The table's name for a record type: its name without "Ref", in lower case.
    template <typename T>
    static std::string TableName() {
        std::string_view full = T::TypeName;
        return tabletext::ToLower(full.size() > 3 ? full.substr(3) : std::string_view{});
    }

    // The second pass: one record per row, in file order. A row that cannot be kept is reported
    // and dropped; a later row with the same key replaces the earlier one (reported as a warning).
    template <typename K, typename T>
    static bool LoadByTable(RefTable<K, T>& _table, const TableInfo& tableInfo) {
        const std::string name = TableName<T>();
        const TableSource& source = tableInfo.source;
        const bool placed = source.rows.size() == tableInfo.size();
        RefBase::TableState state;
        state.source = &source;
        std::unordered_map<K, int> keyLines;
        int line = 3;
        size_t index = 0;
        for (auto& [key, row] : tableInfo) {
            const TableSource::Row* place = placed ? &source.rows[index] : nullptr;
            if (!LoadRow<K, T>(_table, row, line, &state, place, &keyLines)) {
                ContentProblem p{source.file, place ? place->line : line, 1,
                                 tabletext::Format(RefBase::kRowError, {name, std::to_string(line)}) + " (the row is dropped)"};
                p.placeAfter = true;
                ContentProblem::Report(std::move(p));
            }
            ++line;
            ++index;
        }
        engine::Log::Info(tabletext::Format("LoadTable:<{0}> end !!! cnt:{1}", {name, std::to_string(_table.size())}));
        return true;
    }

    // Builds one record and stores it under its key.
    template <typename K, typename T>
    static void LoadGenericLineBySelf(RefTable<K, T>& _table, const RowMap& _value, int _line) {
        LoadRow<K, T>(_table, _value, _line, nullptr, nullptr, nullptr);
    }

private:
    // Reads one row with its place; false when the row cannot be kept. keyLines, when given, holds
    // the keys read so far in this table and their lines, to name the row a repeated key replaces
    // (7 and 07 are the same key).
    template <typename K, typename T>
    static bool LoadRow(RefTable<K, T>& _table, const RowMap& _value, int _line, RefBase::TableState* table,
                        const TableSource::Row* place, std::unordered_map<K, int>* keyLines) {
        RefBase::TableState scratch;
        RefBase::RowState row{table ? table : &scratch, place};
        RefBase::rowState = &row;
        RefBase::lineValue = &_value;
        auto record = std::make_shared<T>();
        record->line = _line;
        const int at = place ? place->line : _line;
        const std::string keyName = record->GetFirstKeyName();
        K key{};
        try {
            if constexpr (std::is_same_v<K, std::string>) {
                key = record->GetString(keyName);
            } else if constexpr (std::is_enum_v<K>) {
                const std::string cell = record->GetString(keyName);
                if (auto v = enums::Parse<K>(cell)) {
                    key = *v;
                } else if (RefBase::lineValue->count(keyName)) {
                    record->ReportCell(keyName, (cell.empty() ? std::string("Must specify valid information for parsing in the string.")
                                                              : "Requested value '" + cell + "' was not found.") +
                                                    " (the key " + tabletext::Quote(cell) + " is not a " +
                                                    std::string(enums::TypeName<K>()) + ")");
                } else {
                    row.failed = true;
                }
            } else {
                static_assert(std::is_same_v<K, int32_t>, "table keys are 32-bit integers, texts or enumerations");
                key = record->GetInt(keyName);
            }
            if (!row.failed) record->LoadByLine(_value, _line);
        } catch (const std::exception& e) {
            record->ReportRow(std::string(e.what()) + " (the row cannot be read)");
        }
        RefBase::ClearData();
        if (!row.failed && keyLines) {
            if (auto it = keyLines->find(key); it != keyLines->end()) {
                record->ReportValue(keyName,
                                    "the key " + tabletext::Quote(_value.count(keyName) ? _value.at(keyName) : std::string()) +
                                        " is the same key as the row at line " + std::to_string(it->second) +
                                        "; this row at line " + std::to_string(at) + " replaces it",
                                    0, ContentProblem::Severity::Warning);
                it->second = at;
            } else {
                keyLines->emplace(key, at);
            }
        }
        RefBase::rowState = nullptr;
        if (!row.failed) _table.Set(key, std::move(record));
        return !row.failed;
    }
};
