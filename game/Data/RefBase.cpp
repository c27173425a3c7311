/*
 * Reads typed values from a table row by column name and reports those it cannot use, with their
 * place in the table. In the number and bool getters a missing column or unreadable text is
 * reported and gives zero or false, while an empty cell gives the same without a message. A
 * required double is stricter and marks the row as failed. That mark and the messages already
 * given are kept in rowState, which may be null.
 */
#include "Data/RefBase.h"

#include "Data/ContentProblem.h"

using tabletext::Format;
using tabletext::Quote;

namespace {
// The table's name of a record type for messages when its file is not known: "RefThing" → "thing".
std::string TableOf(std::string_view typeName) {
    return tabletext::ToLower(typeName.size() > 3 ? typeName.substr(3) : typeName);
}
}  // namespace

// Null means that the column is missing, while an empty cell gives a pointer to an empty string;
// the getters treat the two differently.
const std::string* RefBase::Cell(const std::string& key) const {
    if (!lineValue) return nullptr;
    auto it = lineValue->find(key);
    return it == lineValue->end() ? nullptr : &it->second;
}

// Fills in as much as is known: at first the table's name and the record's line, then the source
// file, then the row's own line and column. An unknown or empty key leaves column 1.
ContentProblem RefBase::PlaceOf(const std::string& key, size_t offset) const {
    ContentProblem p{TableOf(RefTypeName()), line, 0, {}};
    p.placeAfter = true;
    if (!rowState) return p;
    const TableSource* source = rowState->table ? rowState->table->source : nullptr;
    if (source) p.file = source->file;
    if (!rowState->place) return p;
    p.line = rowState->place->line;
    p.column = 1;
    if (!source) return p;
    // The field names and column starts run in parallel, and the shorter list ends the loop. A
    // cell that starts at column 12 with offset 3 gives 15.
    for (size_t f = 0; f < source->fields.size() && f < rowState->place->columns.size(); ++f)
        if (source->fields[f] == key) p.column = rowState->place->columns[f] + static_cast<int>(offset);
    return p;
}

void RefBase::ReportValue(const std::string& key, const std::string& message, size_t offset,
                          ContentProblem::Severity severity) const {
    // The insert fails for a message already given, so the same text is reported once per
    // rowState. Without a rowState each call reports.
    if (rowState && !rowState->reported.insert(message).second) return;
    ContentProblem p = PlaceOf(key, offset);
    p.message = message;
    p.severity = severity;
    ContentProblem::Report(std::move(p));
}

void RefBase::ReportCell(const std::string& key, const std::string& message, size_t offset) const {
    // Set before ReportValue, so the row fails even when the message is a repeat and is dropped.
    if (rowState) rowState->failed = true;
    ReportValue(key, message, offset);
}

void RefBase::ReportRow(const std::string& message) const {
    if (rowState) rowState->failed = true;
    // An empty key places the message at the row, not at a cell. Row messages are not checked for
    // repeats.
    ContentProblem p = PlaceOf({});
    p.message = message;
    ContentProblem::Report(std::move(p));
}

std::string RefBase::CellError(const std::string& key, const std::string& text) const {
    return Format(kCellError, {std::string(RefTypeName()), std::to_string(line), key, text});
}

void RefBase::MissingColumn(const std::string& key, const std::string& consequence) const {
    ReportValue(key, CellError(key, {}) + " (" + std::string(RefTypeName()) + " reads the column " + Quote(key) +
                         ", which the field names lack; " + consequence + ")");
}

void RefBase::NotANumber(const std::string& key, const std::string& text, const std::string& kind) const {
    ReportValue(key, "column " + Quote(key) + " of " + std::string(RefTypeName()) + ": " + Quote(text) + " is not " + kind +
                         "; 0 is stored");
}

int RefBase::GetInt(const std::string& key) const {
    const std::string* cell = Cell(key);
    if (!cell) {
        MissingColumn(key, "0 is used");
        return 0;
    }
    // An empty cell is a valid way to write 0, so nothing is reported.
    if (cell->empty()) return 0;
    if (auto v = numfmt::ParseInt32(*cell)) return *v;
    NotANumber(key, *cell, KindName<int32_t>());
    return 0;
}

float RefBase::GetFloat(const std::string& key) const {
    const std::string* cell = Cell(key);
    if (!cell) {
        MissingColumn(key, "0 is used");
        return 0.0f;
    }
    if (cell->empty()) return 0.0f;
    if (auto v = TryParse<float>(*cell)) return *v;
    NotANumber(key, *cell, KindName<float>());
    return 0.0f;
}

double RefBase::GetDouble(const std::string& key, bool required) const {
    const std::string* cell = Cell(key);
    if (!cell) {
        MissingColumn(key, required ? "the row is dropped" : "0 is used");
        // MissingColumn only reports, so the failure has to be marked here; the other required
        // cases leave that to ReportCell.
        if (required && rowState) rowState->failed = true;
        return 0.0;
    }
    if (cell->empty()) {
        if (required)
            ReportCell(key, "column " + Quote(key) + " of " + std::string(RefTypeName()) +
                                " is empty; it needs a number; the row is dropped");
        return 0.0;
    }
    auto v = numfmt::ParseDouble(*cell);
    // Infinity and NaN are refused even when they parse, and are reported like text that is not a
    // number.
    if (v && std::isfinite(*v)) return *v;
    if (required)
        ReportCell(key, "column " + Quote(key) + " of " + std::string(RefTypeName()) + ": " + Quote(*cell) + " is not " +
                            KindName<double>() + "; the row is dropped");
    else
        NotANumber(key, *cell, KindName<double>());
    return 0.0;
}

bool RefBase::GetBool(const std::string& key) const {
    const std::string* cell = Cell(key);
    if (!cell) {
        MissingColumn(key, "False is used");
        return false;
    }
    if (cell->empty()) return false;
    if (auto v = TryParse<bool>(*cell)) return *v;
    ReportValue(key, CellError(key, *cell) + " (" + Quote(*cell) + " is not True or False; False is stored)");
    return false;
}

std::string RefBase::GetString(const std::string& key) const {
    const std::string* cell = Cell(key);
    if (!cell) {
        MissingColumn(key, "the empty text is used");
        return {};
    }
    // The text is returned as it stands; an empty cell needs no case of its own.
    return *cell;
}
