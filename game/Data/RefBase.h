#pragma once
// The base of every reference-table record: the row being read and typed getters for its cells.
#include <optional>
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

    int line = 0;
    static inline const RowMap* lineValue = nullptr;

    int GetInt(const std::string& key) const;
    float GetFloat(const std::string& key) const;
    bool GetBool(const std::string& key) const;
    std::string GetString(const std::string& key) const;

    template <typename E>
    E GetEnum(const std::string& key) const {
        const std::string* cell = Cell(key);
        if (!cell) {
            LogColumnError(key, "");
            throw TableRowError("Requested value '' was not found in " + std::string(enums::TypeName<E>()) + ".");
        }
        if (cell->empty()) return static_cast<E>(0);
        if (auto v = enums::Parse<E>(*cell)) return *v;
        engine::Log::Error(tabletext::Format("字段名{0}:填写错误 {1}枚举不存在{2}这个值, 将返回一个默认值",
                                             {key, std::string(enums::TypeName<E>()), *cell}));
        return static_cast<E>(0);
    }

    template <typename T>
    std::vector<T> GetList(const std::string& key) const {
        const std::string* cell = Cell(key);
        if (!cell) {
            LogColumnError(key, "");
            return {};
        }
        if (cell->empty()) return {};
        std::vector<T> out;
        for (auto piece : tabletext::Split(*cell, ';')) {
            auto v = ParseValue<T>(piece);
            if (!v) {
                LogColumnError(key, std::string(piece));
                out.push_back(T{});
            } else {
                out.push_back(*v);
            }
        }
        return out;
    }

    template <typename T>
    std::vector<T> GetList(const std::string& orgi, char separator) const {
        if (orgi.empty()) {
            engine::Log::Error(tabletext::Format("原字符串{0}：为空", {orgi}));
            return {};
        }
        std::vector<T> out;
        for (auto piece : tabletext::Split(orgi, separator)) {
            auto v = ParseValue<T>(piece);
            if (!v) {
                engine::Log::Error(tabletext::Format("字符串转换失败,原字符串为{0}", {orgi}));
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
        if (_value.empty()) return T{};
        std::string_view v = tabletext::Trim(_value);
        std::optional<T> out;
        const char* typeName = "";
        const char* failure = "Input string was not in a correct format.";
        if constexpr (std::is_enum_v<T>) {
            typeName = enums::TypeName<T>().data();
            out = enums::Parse<T>(v);
            failure = "Requested value was not found.";
        } else if constexpr (std::is_same_v<T, std::string>) {
            return std::string(v);
        } else if constexpr (std::is_same_v<T, bool>) {
            typeName = "Boolean";
            if (enums::EqualsIgnoreCase(v, "true")) out = true;
            else if (enums::EqualsIgnoreCase(v, "false")) out = false;
            failure = "String was not recognized as a valid Boolean.";
        } else if constexpr (std::is_same_v<T, float>) {
            typeName = "Single";
            if (v == "0") return 0.0f;
            out = numfmt::ParseFloat(v);
        } else if constexpr (std::is_same_v<T, int32_t>) {
            typeName = "Int32";
            out = numfmt::ParseInt32(v);
        } else if constexpr (std::is_same_v<T, int64_t>) {
            typeName = "Int64";
            out = numfmt::ParseInt64(v);
        } else {
            static_assert(sizeof(T) == 0, "no table parser for this type");
        }
        if (!out)
            engine::Log::Error(tabletext::Format("ParseValue type:{0}, value:{1}, failed: {2}",
                                                 {typeName, std::string(v), failure}));
        return out;
    }

protected:
    const std::string* Cell(const std::string& key) const;
    // The error of a missing column, also used for cells that do not parse.
    void LogColumnError(const std::string& key, const std::string& text) const;
};

// The typed half of a record: its key type, its loaded rows (cacheMap) and the lookup.
template <typename Derived, typename Key>
class RefRecord : public RefBase {
public:
    using KeyType = Key;
    std::string_view RefTypeName() const override { return Derived::TypeName; }

    static RefTable<Key, Derived>& cacheMap() {
        static RefTable<Key, Derived> map;
        return map;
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
