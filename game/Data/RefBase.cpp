#include "Data/RefBase.h"

#include "Data/ContentProblem.h"

using tabletext::Quote;

namespace {
// The table's name of a record type for messages when its file is not known: "RefThing" → "thing".
std::string TableOf(std::string_view typeName) {
    return tabletext::ToLower(typeName.size() > 3 ? typeName.substr(3) : typeName);
}
}  // namespace

const std::string* RefBase::Cell(const std::string& key) const {
    if (!lineValue) return nullptr;
    auto it = lineValue->find(key);
    return it == lineValue->end() ? nullptr : &it->second;
}

void RefBase::ReportCell(const std::string& key, const std::string& message, size_t offset) const {
    ContentProblem p{TableOf(RefTypeName()), line, 0, message};
    if (rowState) {
        rowState->failed = true;
        const TableSource* source = rowState->table ? rowState->table->source : nullptr;
        if (source) {
            p.file = source->file;
            if (rowState->place) {
                p.line = rowState->place->line;
                p.column = 1;
                for (size_t f = 0; f < source->fields.size() && f < rowState->place->columns.size(); ++f)
                    if (source->fields[f] == key) p.column = rowState->place->columns[f] + static_cast<int>(offset);
            }
        }
    }
    ContentProblem::Report(std::move(p));
}

void RefBase::ReportRow(const std::string& message) const {
    ContentProblem p{TableOf(RefTypeName()), line, 1, message};
    if (rowState) {
        rowState->failed = true;
        if (rowState->table && rowState->table->source) p.file = rowState->table->source->file;
        if (rowState->place) p.line = rowState->place->line;
    }
    ContentProblem::Report(std::move(p));
}

void RefBase::BadCell(const std::string& key, const std::string& text, const std::string& why) const {
    ReportCell(key, "column " + Quote(key) + " of " + std::string(RefTypeName()) + ": " + Quote(text) + " " + why +
                        "; the row is skipped");
}

void RefBase::MissingColumn(const std::string& key, bool failsRow) const {
    const std::string consequence = failsRow ? "every row is skipped" : "every row reads it as empty";
    TableState* table = rowState ? rowState->table : nullptr;
    if (rowState && failsRow) rowState->failed = true;
    if (table && table->source && table->source->fieldLine > 0) {
        if (!table->missingReported.insert(key).second) return;
        ContentProblem::Report({table->source->file, table->source->fieldLine, table->source->fieldLineEnd,
                                std::string(RefTypeName()) + " reads the column " + Quote(key) +
                                    ", which the field names lack; " + consequence});
        return;
    }
    ContentProblem::Report({TableOf(RefTypeName()), line, 0,
                            std::string(RefTypeName()) + " reads the column " + Quote(key) + ", which the row lacks" +
                                (failsRow ? "; the row is skipped" : "")});
}

int RefBase::GetInt(const std::string& key) const {
    const std::string* cell = Cell(key);
    if (!cell) {
        MissingColumn(key, false);
        return 0;
    }
    if (cell->empty()) return 0;
    if (auto v = numfmt::ParseInt32(*cell)) return *v;
    BadCell(key, *cell, "is not " + KindName<int32_t>());
    return 0;
}

float RefBase::GetFloat(const std::string& key) const {
    const std::string* cell = Cell(key);
    if (!cell) {
        MissingColumn(key, false);
        return 0.0f;
    }
    if (cell->empty()) return 0.0f;
    if (auto v = TryParse<float>(*cell)) return *v;
    BadCell(key, *cell, "is not " + KindName<float>());
    return 0.0f;
}

double RefBase::GetDouble(const std::string& key, bool emptyFails) const {
    const std::string* cell = Cell(key);
    if (!cell) {
        MissingColumn(key, emptyFails);
        return 0.0;
    }
    if (cell->empty()) {
        if (emptyFails)
            ReportCell(key, "column " + Quote(key) + " of " + std::string(RefTypeName()) +
                                " is empty; it needs a number; the row is skipped");
        return 0.0;
    }
    auto v = numfmt::ParseDouble(*cell);
    if (v && std::isfinite(*v)) return *v;
    BadCell(key, *cell, "is not " + KindName<double>());
    return 0.0;
}

bool RefBase::GetBool(const std::string& key) const {
    const std::string* cell = Cell(key);
    if (!cell) {
        MissingColumn(key, false);
        return false;
    }
    if (cell->empty()) return false;
    if (auto v = TryParse<bool>(*cell)) return *v;
    BadCell(key, *cell, "is not " + KindName<bool>());
    return false;
}

std::string RefBase::GetString(const std::string& key) const {
    const std::string* cell = Cell(key);
    if (!cell) {
        MissingColumn(key, false);
        return {};
    }
    return *cell;
}
