#include "Data/D2TableMgr.h"

#include <optional>
#include <vector>

#include "engine/Log.h"

using engine::Log;
using tabletext::Format;

TableInfo D2TableMgr::LoadTable(const engine::TextAsset* tableText, int fieldLine, int contentLine) {
    if (!tableText) return {};
    return LoadTableByText(tableText->name, tableText->text, fieldLine, contentLine);
}

TableInfo D2TableMgr::LoadTableByText(const std::string& tableName, std::string_view tableText, int fieldLine,
                                      int contentLine, std::vector<int>* rowLines, std::vector<std::string>* fieldNames) {
    TableInfo result;
    std::vector<std::string_view> lines;
    for (auto piece : tabletext::Split(tableText, '\n'))
        if (!piece.empty()) lines.push_back(piece);
    if (lines.empty()) return result;

    std::optional<std::vector<std::string>> fields;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        std::string_view text = lines[i];
        if (tabletext::Trim(text).empty()) continue;
        if (n == fieldLine) {
            std::vector<std::string> names;
            for (auto f : tabletext::Split(text, '\t')) names.emplace_back(tabletext::Trim(f));
            if (names.empty()) {
                Log::Error(Format("ParseTable fieldCnt <= 0, name:{0}", {tableName}));
                return result;
            }
            if (fieldNames) *fieldNames = names;
            fields = std::move(names);
            continue;
        }
        if (n < contentLine) continue;
        if (!fields) {
            Log::Error(Format("ParseTable fieldCnt null(fieldLine: {0}), name: {1}", {std::to_string(fieldLine), tableName}));
            return result;
        }
        auto cells = tabletext::Split(text, '\t');
        if (cells.size() < 2 && cells.size() < fields->size()) {
            Log::Error(Format("这是一个空行,表:{0} , 行:{1}", {tableName, std::to_string(n)}));
            continue;
        }
        std::string key(cells[0]);
        if (result.Contains(key)) {
            Log::Error(Format("ParseTable repeated key, table:{0}, key:{1}, line:{2}", {tableName, key, std::to_string(n)}));
            continue;
        }
        RowMap row;
        row.reserve(fields->size());
        for (size_t f = 0; f < fields->size(); ++f)
            row[(*fields)[f]] = f < cells.size() ? std::string(tabletext::Trim(cells[f])) : std::string{};
        result.Set(key, std::move(row));
        if (rowLines) rowLines->push_back(n);
    }
    return result;
}
