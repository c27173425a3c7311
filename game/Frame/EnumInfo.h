#pragma once
// Names of enumeration values, for keys, messages and table parsing. Each enumeration lists its
// values once with MUNCHLANE_ENUM_NAMES next to its declaration.
#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

template <typename E>
struct EnumInfo;  // specialised by MUNCHLANE_ENUM_NAMES

#define MUNCHLANE_ENUM_NAMES(E, TypeNameText, ...)                                          \
    template <>                                                                             \
    struct EnumInfo<E> {                                                                    \
        static constexpr std::string_view typeName = TypeNameText;                          \
        using Entry = std::pair<E, std::string_view>;                                       \
        static constexpr auto entries = std::to_array<Entry>({__VA_ARGS__});               \
    }

namespace enums {

template <typename E>
constexpr std::string_view TypeName() {
    return EnumInfo<E>::typeName;
}

// The value's name; empty when the value has none.
template <typename E>
std::string_view NameOf(E value) {
    for (auto& [v, n] : EnumInfo<E>::entries)
        if (v == value) return n;
    return {};
}

// The name, or the decimal number for a value without a name (as .NET prints such values).
template <typename E>
std::string ToString(E value) {
    auto n = NameOf(value);
    if (!n.empty()) return std::string(n);
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Parses a name in any letter case, or a decimal number (any number, as .NET allows).
template <typename E>
std::optional<E> Parse(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    for (auto& [v, n] : EnumInfo<E>::entries)
        if (EqualsIgnoreCase(n, text)) return v;
    size_t i = 0;
    bool neg = false;
    if (text[0] == '-' || text[0] == '+') {
        neg = text[0] == '-';
        i = 1;
    }
    if (i >= text.size()) return std::nullopt;
    long long num = 0;
    for (; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
        num = num * 10 + (text[i] - '0');
        if (num > 2147483648LL) return std::nullopt;
    }
    if (neg) num = -num;
    if (num > 2147483647LL) return std::nullopt;
    return static_cast<E>(static_cast<std::underlying_type_t<E>>(num));
}

}  // namespace enums
