/*
 * Text helpers for reading table cells and building messages about them. Trim and Split return
 * views into the caller's text, so that text must outlive them, while Format, ToLower and Quote
 * build new strings.
 */
#include "Data/TableText.h"

#include "engine/JsonValues.h"

#include <cctype>

namespace tabletext {

std::string_view Trim(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// Empty pieces are kept: "1;2;" gives "1", "2" and "", and an empty text gives one empty piece.
std::vector<std::string_view> Split(std::string_view s, char separator) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        size_t at = s.find(separator, start);
        if (at == std::string_view::npos) {
            out.push_back(s.substr(start));
            return out;
        }
        out.push_back(s.substr(start, at - start));
        start = at + 1;
    }
}

// Only a number with a matching argument is replaced: "{0}/{5}" with the single argument "a" gives
// "a/{5}". Inserted text is not scanned again, so braces inside an argument stay as they are.
std::string Format(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size() + 32);
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            size_t close = pattern.find('}', i);
            if (close != std::string_view::npos && close > i + 1) {
                std::string_view num = pattern.substr(i + 1, close - i - 1);
                bool digits = true;
                size_t idx = 0;
                for (char c : num) {
                    if (!std::isdigit(static_cast<unsigned char>(c))) digits = false;
                    // For a character that is not a digit this sum is meaningless, but digits is
                    // then false and idx goes unused.
                    idx = idx * 10 + static_cast<size_t>(c - '0');
                }
                if (digits && idx < args.size()) {
                    out += args[idx];
                    i = close;
                    continue;
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

std::string ToLower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF.
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

using engine::Utf8Length;

std::string Quote(std::string_view s, size_t maxBytes) {
    static const char* const hex = "0123456789ABCDEF";
    std::string out = "\"";
    size_t i = 0;
    while (i < s.size()) {
        // The limit counts source bytes and is tested between characters, so a character that
        // starts below it is written whole.
        if (i >= maxBytes) {
            out += "...";
            break;
        }
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n = Utf8Length(s, i);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (n == 0 || c < 0x20 || c == 0x7F) {
            // Shows the byte as two hex digits, high half first: 0x1F becomes \x1F.
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 0xF];
            n = 1;
        } else {
            out.append(s.substr(i, n));
        }
        i += n == 0 ? 1 : n;
    }
    return out + "\"";
}

}  // namespace tabletext
