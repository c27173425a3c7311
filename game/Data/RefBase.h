#pragma once
// The base of every reference-table record: the row being read and typed getters for its cells.
// A cell that does not read as its column's kind is reported with its file, line and column, and
// the row is skipped; an empty cell gives the kind's default.
#include <cmath>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Data/TableText.h"
#include "Data/TableTypes.h"
#include "Frame/EnumInfo.h"
#include "Frame/NumberFormat.h"
#include "engine/Log.h"
#include "engine/Singletons.h"

// Thrown while reading a row that cannot be kept.
class TableRowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RefBase {
public:
    virtual ~RefBase() = default;

    // The record type's full name ("RefBlock"), for messages.
    virtual std::string_view RefTypeName() const { return "RefBase"; }
    virtual std::string GetFirstKeyName() const { return "refbase"; }
    // Stores the row and its number; record types then read their columns.
    virtual void LoadByLine(const RowMap& _value, int _line) {
        lineValue = &_value;
        line = _line;
    }
    static void ClearData() { lineValue = nullptr; }

    // The row's line in its file (as an editor counts, when the table's text was read here).
    int line = 0;
    static inline const RowMap* lineValue = nullptr;

    // What the second pass knows while it reads a table, and while it reads one row of it.
    struct TableState {
        const TableSource* source = nullptr;
        std::set<std::string> missingReported;  // columns the table lacks, reported once
    };
    struct RowState {
        TableState* table = nullptr;
        const TableSource::Row* place = nullptr;
        bool failed = false;  // a problem was reported: the row is skipped
    };
    static inline RowState* rowState = nullptr;

    int GetInt(const std::string& key) const;
    float GetFloat(const std::string& key) const;
    // A double; an empty cell is 0, or a problem when emptyFails.
    double GetDouble(const std::string& key, bool emptyFails = false) const;
    bool GetBool(const std::string& key) const;
    std::string GetString(const std::string& key) const;

    // By name in any letter case or by the number of a listed value; empty is the value 0. A
    // missing column skips the row.
    template <typename E>
    E GetEnum(const std::string& key) const {
        const std::string* cell = Cell(key);
        if (!cell) {
            MissingColumn(key, true);
            return static_cast<E>(0);
        }
        if (cell->empty()) return static_cast<E>(0);
        if (auto v = TryParse<E>(*cell)) return *v;
        BadCell(key, *cell, "is not " + KindName<E>());
        return static_cast<E>(0);
    }

    // The cell split at ";", each piece read as a T (an empty piece is T's default).
    template <typename T>
    std::vector<T> GetList(const std::string& key) const {
        const std::string* cell = Cell(key);
        if (!cell) {
            MissingColumn(key, false);
            return {};
        }
        if (cell->empty()) return {};
        std::vector<T> out;
        size_t offset = 0;
        for (auto piece : tabletext::Split(*cell, ';')) {
            auto v = TryParse<T>(piece);
            if (!v) {
                std::string_view trimmed = tabletext::Trim(piece);
                size_t lead = trimmed.empty() ? 0 : static_cast<size_t>(trimmed.data() - piece.data());
                ReportCell(key,
                           "column " + tabletext::Quote(key) + " of " + std::string(RefTypeName()) + ": " +
                               tabletext::Quote(trimmed) + " in the list " + tabletext::Quote(*cell) + " is not " +
                               KindName<T>() + "; the row is skipped",
                           offset + lead);
                out.push_back(T{});
            } else {
                out.push_back(*v);
            }
            offset += piece.size() + 1;
        }
        return out;
    }

    // A text split at separator, each piece read as a T; failures are logged (the text has no place).
    template <typename T>
    std::vector<T> GetList(const std::string& orgi, char separator) const {
        if (orgi.empty()) {
            engine::Log::Error("the list text is empty");
            return {};
        }
        std::vector<T> out;
        for (auto piece : tabletext::Split(orgi, separator)) {
            auto v = TryParse<T>(piece);
            if (!v) {
                engine::Log::Error(tabletext::Quote(piece) + " in the list " + tabletext::Quote(orgi) + " is not " +
                                   KindName<T>() + "; 0 is used");
                out.push_back(T{});
            } else {
                out.push_back(*v);
            }
        }
        return out;
    }

    // One text as a value of T: the empty text is T's zero value (the empty text for text); any other
    // text is trimmed and parsed. A failure is logged and gives nothing.
    template <typename T>
    static std::optional<T> ParseValue(std::string_view _value) {
        auto out = TryParse<T>(_value);
        if (!out) {
            const char* typeName = "";
            const char* failure = "Input string was not in a correct format.";
            if constexpr (std::is_enum_v<T>) {
                typeName = enums::TypeName<T>().data();
                failure = "Requested value was not found.";
            } else if constexpr (std::is_same_v<T, bool>) {
                typeName = "Boolean";
                failure = "String was not recognized as a valid Boolean.";
            } else if constexpr (std::is_same_v<T, float>) {
                typeName = "Single";
            } else if constexpr (std::is_same_v<T, int32_t>) {
                typeName = "Int32";
            } else if constexpr (std::is_same_v<T, int64_t>) {
                typeName = "Int64";
            }
            engine::Log::Error(tabletext::Format("ParseValue type:{0}, value:{1}, failed: {2}",
                                                 {typeName, std::string(tabletext::Trim(_value)), failure}));
        }
        return out;
    }

    // ParseValue without the message.
    template <typename T>
    static std::optional<T> TryParse(std::string_view _value) {
        std::string_view v = tabletext::Trim(_value);
        if (v.empty()) return T{};
        if constexpr (std::is_enum_v<T>) {
            return ParseListed<T>(v);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return std::string(v);
        } else if constexpr (std::is_same_v<T, bool>) {
            if (enums::EqualsIgnoreCase(v, "true")) return true;
            if (enums::EqualsIgnoreCase(v, "false")) return false;
            return std::nullopt;
        } else if constexpr (std::is_same_v<T, float>) {
            if (v == "0") return 0.0f;
            auto f = numfmt::ParseFloat(v);
            if (f && !std::isfinite(*f)) return std::nullopt;
            return f;
        } else if constexpr (std::is_same_v<T, int32_t>) {
            return numfmt::ParseInt32(v);
        } else if constexpr (std::is_same_v<T, int64_t>) {
            return numfmt::ParseInt64(v);
        } else {
            static_assert(sizeof(T) == 0, "no table parser for this type");
        }
    }

    // A problem at the cell of column key (offset bytes into it); the row is skipped.
    void ReportCell(const std::string& key, const std::string& message, size_t offset = 0) const;
    // A problem at the row's line; the row is skipped.
    void ReportRow(const std::string& message) const;

    // A value of the enumeration by name, or by the number of a listed value.
    template <typename E>
    static std::optional<E> ParseListed(std::string_view text) {
        auto v = enums::Parse<E>(text);
        if (!v) return std::nullopt;
        for (auto& [value, n] : EnumInfo<E>::entries)
            if (value == *v) return v;
        return std::nullopt;
    }

protected:
    const std::string* Cell(const std::string& key) const;
    // A cell that does not read as its kind.
    void BadCell(const std::string& key, const std::string& text, const std::string& why) const;
    // A column the table lacks: reported once per table; failsRow skips the row too.
    void MissingColumn(const std::string& key, bool failsRow) const;

    // How messages name a kind of value.
    template <typename T>
    static std::string KindName() {
        if constexpr (std::is_enum_v<T>) {
            std::string names;
            for (auto& [v, n] : EnumInfo<T>::entries) names += (names.empty() ? "" : ", ") + std::string(n);
            return "a " + std::string(enums::TypeName<T>()) + " (" + names + ")";
        } else if constexpr (std::is_same_v<T, bool>) {
            return "True or False";
        } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
            return "a number";
        } else if constexpr (std::is_same_v<T, int32_t>) {
            return "a whole number (32-bit)";
        } else if constexpr (std::is_same_v<T, int64_t>) {
            return "a whole number (64-bit)";
        } else {
            return "a text";
        }
    }
};

// The typed half of a record: its key type, its loaded rows (cacheMap) and the lookup.
template <typename Derived, typename Key>
class RefRecord : public RefBase {
public:
    using KeyType = Key;
    std::string_view RefTypeName() const override { return Derived::TypeName; }

    static RefTable<Key, Derived>& cacheMap() {
        return engine::SessionLocal<RefTable<Key, Derived>>();
    }
    // The record of the key; a miss logs "error <type> key:<key>".
    static std::shared_ptr<Derived> GetRef(const Key& key) {
        if (auto* r = cacheMap().Find(key)) return *r;
        engine::Log::Error("error " + std::string(Derived::TypeName) + " key:" + KeyText(key));
        return nullptr;
    }

private:
    static std::string KeyText(const Key& key) {
        if constexpr (std::is_same_v<Key, std::string>) return key;
        else if constexpr (std::is_enum_v<Key>) return enums::ToString(key);
        else return std::to_string(key);
    }
};
