/*
 * Cuts tab-separated text into lines and cells, takes the field names from one line and turns the
 * content rows after it into maps keyed by their first cell. Beside the values it fills a
 * TableSource with the line and columns of each kept row, and the second pass pairs the two by
 * index. Problems go out through ContentProblem::Report; most cost one row or nothing, but a
 * content row that comes before the field names ends the parse.
 */
#include "Data/D2TableMgr.h"

#include <unordered_map>

#include "Data/ContentProblem.h"
#include "engine/Log.h"

using tabletext::Quote;

namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// One cell of a line: its text as written and the column its trimmed text starts at.
struct CellSpan {
    std::string_view text;
    int column = 1;
};

// Splits at each tab, so the result has at least one cell and callers may read cells[0]. A
// trailing tab adds an empty last cell. In "a", tab, space, "b" the columns are 1 and 4, because
// leading blanks are passed over; a cell of blanks alone keeps the column where it starts.
std::vector<CellSpan> Cells(std::string_view line) {
    std::vector<CellSpan> out;
    size_t start = 0;
    for (;;) {
        size_t at = line.find('\t', start);
        std::string_view cell = line.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
        size_t lead = 0;
        while (lead < cell.size() && Blank(cell[lead])) ++lead;
        out.push_back({cell, static_cast<int>(start + (lead < cell.size() ? lead : 0)) + 1});
        if (at == std::string_view::npos) return out;
        start = at + 1;
    }
}

// The column just after the last character of a line that is not a blank.
int EndColumn(std::string_view line) {
    // For "ab" followed by a space and a carriage return this gives column 3, so CRLF line ends do
    // not shift the place.
    size_t end = line.size();
    while (end > 0 && Blank(line[end - 1])) --end;
    return static_cast<int>(end) + 1;
}

std::string CellCount(size_t n) { return std::to_string(n) + (n == 1 ? " cell" : " cells"); }

}  // namespace

// A null asset gives an empty TableInfo and reports nothing.
TableInfo D2TableMgr::LoadTable(const engine::TextAsset* tableText, int fieldLine, int contentLine, const std::string& file) {
    if (!tableText) return {};
    return LoadTableByText(tableText->name, tableText->text, fieldLine, contentLine, file);
}

TableInfo D2TableMgr::LoadTableByText(const std::string& tableName, std::string_view tableText, int fieldLine,
                                      int contentLine, const std::string& file) {
    using tabletext::Format;
    TableInfo result;
    TableSource& source = result.source;
    source.file = file.empty() ? tableName : file;
    auto report = [&](int line, int column, std::string message, ContentProblem::Severity severity) {
        ContentProblem p{source.file, line, column, std::move(message)};
        p.severity = severity;
        p.placeAfter = true;
        ContentProblem::Report(std::move(p));
    };
    constexpr auto kError = ContentProblem::Severity::Error;
    constexpr auto kWarning = ContentProblem::Severity::Warning;
    struct FirstRow {
        int n = 0;           // the parser's count
        int editorLine = 0;  // the editor's
    };
    std::unordered_map<std::string, FirstRow> keyLines;
    bool haveFields = false;
    int n = 0;           // the parser's count: zero-length lines do not count
    int editorLine = 0;  // the editor's count
    size_t start = 0;
    // Text that ends in a newline yields one last empty line at start == size; the step to size +
    // 1 then ends the loop.
    while (start <= tableText.size()) {
        size_t nl = tableText.find('\n', start);
        std::string_view text = tableText.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        start = nl == std::string_view::npos ? tableText.size() + 1 : nl + 1;
        ++editorLine;
        if (text.empty()) continue;
        // Counted before the blank test, so a line holding just spaces or a carriage return moves
        // n on although it is skipped. With "id", a zero-length line and "7", the last has n 2 and
        // editorLine 3. fieldLine and contentLine are compared with n, while reported places use
        // editorLine.
        ++n;
        if (tabletext::Trim(text).empty()) continue;
        if (n == fieldLine) {
            auto cells = Cells(text);
            source.fieldLine = editorLine;
            source.fieldLineEnd = EndColumn(text);
            std::unordered_map<std::string, size_t> seen;
            for (size_t f = 0; f < cells.size(); ++f) {
                std::string name(tabletext::Trim(cells[f].text));
                if (name.empty())
                    report(editorLine, cells[f].column, "column " + std::to_string(f + 1) + " has no name", kError);
                else if (auto it = seen.find(name); it != seen.end())
                    report(editorLine, cells[f].column,
                           "the column name " + Quote(name) + " is also the name of column " + std::to_string(it->second + 1) +
                               "; only this column's cells are read under it",
                           kError);
                // emplace keeps an existing entry, so a third column of the same name is still
                // reported against the first. The name is stored even when empty or repeated,
                // which keeps field indexes in step with cell indexes.
                seen.emplace(name, f);
                source.fields.push_back(std::move(name));
            }
            haveFields = true;
            continue;
        }
        if (n < contentLine) continue;
        if (!haveFields) {
            report(editorLine, 1,
                   Format("ParseTable fieldCnt null(fieldLine: {0}), name: {1}", {std::to_string(fieldLine), tableName}) +
                       " (a row comes before the field names; the table is not read)",
                   kError);
            return result;
        }
        auto cells = Cells(text);
        const size_t want = source.fields.size();
        // A lone "7" is dropped from a three-column table but kept in a one-column table, where
        // want is 1.
        if (cells.size() < 2 && cells.size() < want) {
            report(editorLine, cells[0].column,
                   Format("这是一个空行,表:{0} , 行:{1}", {tableName, std::to_string(n)}) + " (a row of one cell and no tabs in a table of " +
                       std::to_string(want) + " columns is a blank row; it is skipped)",
                   kError);
            continue;
        }
        // The key is the untrimmed cell, so "7" and "7" with a leading space are different keys in
        // this pass.
        std::string key(cells[0].text);
        if (auto it = keyLines.find(key); it != keyLines.end()) {
            report(editorLine, cells[0].column,
                   Format("ParseTable key repeated, name:{0}, key:{1}, line:{2}", {tableName, Quote(key), std::to_string(n)}) +
                       " (the first cell repeats the row at line " + std::to_string(it->second.editorLine) +
                       ", which is kept; this row is dropped)",
                   kError);
            continue;
        }
        if (cells.size() < want) {
            std::string missing;
            for (size_t f = cells.size(); f < want; ++f) missing += (missing.empty() ? "" : ", ") + Quote(source.fields[f]);
            report(editorLine, EndColumn(text),
                   "the row has " + CellCount(cells.size()) + " for " + std::to_string(want) + " columns; " + missing +
                       (want - cells.size() == 1 ? " is" : " are") + " read as empty",
                   kWarning);
        } else if (cells.size() > want) {
            report(editorLine, cells[want].column,
                   "the row has " + CellCount(cells.size()) + " for " + std::to_string(want) + " columns; " +
                       Quote(tabletext::Trim(cells[want].text)) + (cells.size() - want == 1 ? "" : " and what follows") +
                       " beyond the last column " + Quote(source.fields.back()) + " is ignored",
                   kWarning);
        }
        // Reached by kept rows alone, so a skipped one-cell row does not claim its key.
        keyLines.emplace(key, FirstRow{n, editorLine});
        RowMap row;
        row.reserve(want);
        TableSource::Row place{editorLine, {}};
        place.columns.reserve(want);
        const int end = EndColumn(text);
        for (size_t f = 0; f < want; ++f) {
            const bool present = f < cells.size();
            // When two columns share a name, the later one overwrites the earlier, as the report
            // on the field line says.
            row[source.fields[f]] = present ? std::string(tabletext::Trim(cells[f].text)) : std::string();
            // A missing cell gets the column just after the row's text, so later messages about it
            // still have a place to point to.
            place.columns.push_back(present ? cells[f].column : end);
        }
        result.Set(key, std::move(row));
        // Must stay paired with Set above: the second pass uses the places just when both counts
        // agree, and matches them by position.
        source.rows.push_back(std::move(place));
    }
    return result;
}
