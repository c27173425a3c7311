#pragma once
// The base of every reference-table record: the row being read and typed getters for its cells.
// An empty cell gives the kind's default; a cell that does not read as its column's kind gives the
// default too and is reported with its file, line and column. Only a missing enumeration column
// (and a record's own required cells) drop the row.
#include <cmath>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Data/ContentProblem.h"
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

    // The row's number as the second pass counts it: 3 for the first row, one more for each row
    // after it (the file's line only when no line above it was skipped; messages add the file's).
    int line = 0;
    static inline const RowMap* lineValue = nullptr;

    // What the second pass knows while it reads a table, and while it reads one row of it.
    struct TableState {
        const TableSource* source = nullptr;
    };
    struct RowState {
        TableState* table = nullptr;
        const TableSource::Row* place = nullptr;
        bool failed = false;  // the row cannot be kept: it is dropped
        std::set<std::string> reported;  // a cell read twice (the key) is reported once
    };
    static inline RowState* rowState = nullptr;

    // The texts the table reader logs.
    static constexpr std::string_view kCellError = "表\"{0}\"：第{1}行第{2}列数据填写错误: {3}";
    static constexpr std::string_view kEnumError = "字段名{0}:填写错误 {1}枚举不存在{2}这个值, 将返回一个默认值";
    static constexpr std::string_view kRowError = "{0}表第{1}行解析错误 字段填写错误或是枚举不存在或是存在空行";

    // A cell that is not a number gives 0 (reported).
    int GetInt(const std::string& key) const;
    float GetFloat(const std::string& key) const;
    // A double; an empty cell is 0. When required, an empty cell, a missing column or a cell that
    // is not a number drops the row.
    double GetDouble(const std::string& key, bool required = false) const;
    // "True"/"False" in any letter case; anything else gives false (reported).
    bool GetBool(const std::string& key) const;
    std::string GetString(const std::string& key) const;

    // By name in any letter case or by number (any number, listed or not); empty is the value 0; a
    // name the enumeration lacks gives the value 0 (reported). A missing column drops the row.
    template <typename E>
    E GetEnum(const std::string& key) const {
        const std::string* cell = Cell(key);
        if (!cell) {
            MissingColumn(key, "the row is dropped");
            if (rowState) rowState->failed = true;
            return static_cast<E>(0);
        }
        if (cell->empty()) return static_cast<E>(0);
        if (auto v = enums::Parse<E>(*cell)) return *v;
        ReportValue(key, tabletext::Format(kEnumError, {key, std::string(enums::TypeName<E>()), *cell}) + " (" +
                             tabletext::Quote(*cell) + " is not " + KindName<E>() + "; " +
                             enums::ToString(static_cast<E>(0)) + " is stored)");
        return static_cast<E>(0);
    }

    // The cell split at ";", each piece read as a T; a piece that does not read is T's zero value
    // (reported).
    template <typename T>
    std::vector<T> GetList(const std::string& key) const {
        const std::string* cell = Cell(key);
        if (!cell) {
            MissingColumn(key, "the list is empty");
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
                ReportValue(key,
                            CellError(key, std::string(trimmed)) + " (" + tabletext::Quote(trimmed) + " in the list " +
                                tabletext::Quote(*cell) + " is not " + KindName<T>() + "; 0 is used)",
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
            engine::Log::Error(tabletext::Format("原字符串{0}：为空", {orgi}) + " (the list text is empty)");
            return {};
        }
        std::vector<T> out;
        for (auto piece : tabletext::Split(orgi, separator)) {
            auto v = TryParse<T>(piece);
            if (!v) {
                engine::Log::Error(tabletext::Format("字符串转换失败,原字符串为{0}", {orgi}) + " (" + tabletext::Quote(piece) +
                                   " is not " + KindName<T>() + "; 0 is used)");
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
            return enums::Parse<T>(v);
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

    // A problem at the cell of column key (offset bytes into it) that drops the row.
    void ReportCell(const std::string& key, const std::string& message, size_t offset = 0) const;
    // A problem at the cell of column key; the row keeps the value the getter gives.
    void ReportValue(const std::string& key, const std::string& message, size_t offset = 0,
                     ContentProblem::Severity severity = ContentProblem::Severity::Error) const;
    // A problem at the row's line that drops the row.
    void ReportRow(const std::string& message) const;
    // The place of column key's cell in the row being read (the row's line, when there is no cell).
    ContentProblem PlaceOf(const std::string& key, size_t offset = 0) const;

protected:
    const std::string* Cell(const std::string& key) const;
    // "表"RefThing"：第5行第count列数据填写错误: text", with this row's number.
    std::string CellError(const std::string& key, const std::string& text) const;
    // A column the table lacks; consequence says what the getter gives.
    void MissingColumn(const std::string& key, const std::string& consequence) const;
    // A number cell that does not read: 0 is stored.
    void NotANumber(const std::string& key, const std::string& text, const std::string& kind) const;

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
