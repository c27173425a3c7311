#pragma once
// Reading small number arrays and colours out of content values, with the error text the template
// build logs; placing a JSON parse error in its text; and finding where a value stands in a JSON text.
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// What reading a number array found: nothing there, the numbers, an array of the wrong length (or
// no array), or an array that holds something other than numbers.
enum class NumbersRead { Absent, Read, WrongShape, NotNumbers };

// The array a into out[0..]: Read when it holds minCount to count numbers; otherwise nothing is
// written and the result says why.
inline NumbersRead ReadNumbers(const nlohmann::json& a, float* out, size_t count, size_t minCount) {
    if (!a.is_array() || a.size() < minCount || a.size() > count) return NumbersRead::WrongShape;
    for (const auto& n : a)
        if (!n.is_number()) return NumbersRead::NotNumbers;
    for (size_t i = 0; i < a.size(); ++i) out[i] = a[i].get<float>();
    return NumbersRead::Read;
}

// The same for the member under key; Absent when there is none.
inline NumbersRead ReadNumbers(const nlohmann::json& v, const char* key, float* out, size_t count, size_t minCount) {
    auto it = v.find(key);
    return it == v.end() ? NumbersRead::Absent : ReadNumbers(*it, out, count, minCount);
}

// The array under key into out[0..]: true and nothing read when the key is absent; false with
// error set when it is not an array of minCount to count numbers.
inline bool ReadFloats(const nlohmann::json& v, const char* key, float* out, size_t count, size_t minCount,
                       std::string& error) {
    switch (ReadNumbers(v, key, out, count, minCount)) {
        case NumbersRead::WrongShape:
            error = std::string("\"") + key + "\" must be an array of " + std::to_string(count) + " numbers";
            return false;
        case NumbersRead::NotNumbers:
            error = std::string("\"") + key + "\" must hold numbers";
            return false;
        default: return true;
    }
}

// A colour under key, [r, g, b] or [r, g, b, a]; three numbers give an opaque colour. Absent: true
// and nothing read; anything else: false with error set, and out as it was.
inline bool ReadColor(const nlohmann::json& v, const char* key, glm::vec4& out, std::string& error) {
    glm::vec4 c(1.0f);
    if (!ReadFloats(v, key, &c.x, 4, 3, error)) return false;
    if (v.contains(key)) out = c;
    return true;
}

// A text under key. Absent: true and out as it was; not a string: false with error set to
// "\"<key>\" must be " + what, and out as it was.
inline bool ReadText(const nlohmann::json& v, const char* key, std::string& out, std::string& error,
                     const char* what = "a string") {
    auto it = v.find(key);
    if (it == v.end()) return true;
    if (!it->is_string()) {
        error = std::string("\"") + key + "\" must be " + what;
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// Where a parse error's byte offset falls in the text: line and column, counting from 1.
struct TextPlace {
    size_t line = 1, column = 1;
};
// Line and column (from 1, in bytes) of a byte offset.
inline TextPlace PlaceOfOffset(std::string_view text, size_t offset) {
    TextPlace p;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++p.line;
            p.column = 1;
        } else {
            ++p.column;
        }
    }
    return p;
}

// The parser reports the byte after the fault (counting from 1).
inline TextPlace JsonErrorPlace(std::string_view text, size_t byte) {
    return PlaceOfOffset(text, byte > 0 ? byte - 1 : 0);
}

// One step into a JSON value: a member by key or an element by index.
struct JsonStep {
    std::string key;
    size_t index = 0;
    bool isIndex = false;
    static JsonStep Key(std::string k) { return {std::move(k), 0, false}; }
    static JsonStep Index(size_t i) { return {{}, i, true}; }
};
using JsonPath = std::vector<JsonStep>;

// The path as text: o_list[3].level.o_levels[0].bx
inline std::string JsonPathText(const JsonPath& path) {
    std::string out;
    for (auto& s : path) {
        if (s.isIndex) {
            out += "[" + std::to_string(s.index) + "]";
        } else {
            if (!out.empty()) out += ".";
            out += s.key;
        }
    }
    return out;
}

namespace jsonscan {
inline size_t SkipBlanks(std::string_view t, size_t i) {
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\n' || t[i] == '\r')) ++i;
    return i;
}
// From an opening quote to just after the closing one; the text between, with simple escapes read.
inline size_t ReadString(std::string_view t, size_t i, std::string* out) {
    ++i;
    while (i < t.size() && t[i] != '"') {
        if (t[i] == '\\' && i + 1 < t.size()) {
            if (out) out->push_back(t[i + 1] == 'n' ? '\n' : t[i + 1] == 't' ? '\t' : t[i + 1]);
            i += 2;
        } else {
            if (out) out->push_back(t[i]);
            ++i;
        }
    }
    return i < t.size() ? i + 1 : i;
}
// Just after the value that starts at i, nested ones counted without recursion.
inline size_t SkipValue(std::string_view t, size_t i) {
    size_t depth = 0;
    while (i < t.size()) {
        char c = t[i];
        if (c == '"') {
            i = ReadString(t, i, nullptr);
            if (depth == 0) return i;
            continue;
        }
        if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            if (depth == 0) return i;
            if (--depth == 0) return i + 1;
        } else if (depth == 0 && (c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r')) {
            return i;
        }
        ++i;
    }
    return i;
}
}  // namespace jsonscan

// The byte offset where the value at path starts in a JSON text (one that parsed). When the path
// leads nowhere, the offset of the deepest value on it that exists. As the parser does, the last
// of repeated keys counts.
inline size_t JsonValueOffset(std::string_view t, const JsonPath& path) {
    using namespace jsonscan;
    size_t i = 0;
    if (t.substr(0, 3) == "\xEF\xBB\xBF") i = 3;
    i = SkipBlanks(t, i);
    for (auto& step : path) {
        if (i >= t.size()) break;
        size_t found = std::string_view::npos;
        size_t k = SkipBlanks(t, i + 1);
        if (!step.isIndex && t[i] == '{') {
            while (k < t.size() && t[k] == '"') {
                std::string key;
                k = SkipBlanks(t, ReadString(t, k, &key));
                if (k >= t.size() || t[k] != ':') break;
                k = SkipBlanks(t, k + 1);
                if (key == step.key) found = k;
                k = SkipBlanks(t, SkipValue(t, k));
                if (k >= t.size() || t[k] != ',') break;
                k = SkipBlanks(t, k + 1);
            }
        } else if (step.isIndex && t[i] == '[') {
            for (size_t n = 0; k < t.size() && t[k] != ']'; ++n) {
                if (n == step.index) {
                    found = k;
                    break;
                }
                k = SkipBlanks(t, SkipValue(t, k));
                if (k >= t.size() || t[k] != ',') break;
                k = SkipBlanks(t, k + 1);
            }
        }
        if (found == std::string_view::npos) break;
        i = found;
    }
    return i;
}

inline TextPlace JsonValuePlace(std::string_view text, const JsonPath& path) {
    return PlaceOfOffset(text, JsonValueOffset(text, path));
}

// The length of the UTF-8 sequence that starts s[i], or 0 when it is not a valid one (cut off,
// overlong, a surrogate or beyond U+10FFFF).
inline size_t Utf8Length(std::string_view s, size_t i) {
    auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((b(i + k) & 0xC0) != 0x80) return 0;
    if (n == 2 && c < 0xC2) return 0;
    if (n == 3 && c == 0xE0 && b(i + 1) < 0xA0) return 0;
    if (n == 3 && c == 0xED && b(i + 1) >= 0xA0) return 0;
    if (n == 4 && (c > 0xF4 || (c == 0xF0 && b(i + 1) < 0x90) || (c == 0xF4 && b(i + 1) >= 0x90))) return 0;
    return n;
}

// The text with every byte that is not part of valid UTF-8 written as \xNN, so that a message
// quoting bad input is itself valid text.
inline std::string ReadableUtf8(std::string_view s) {
    static const char* const hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        size_t n = Utf8Length(s, i);
        if (n == 0) {
            unsigned char c = static_cast<unsigned char>(s[i]);
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 0xF];
            ++i;
        } else {
            out.append(s.substr(i, n));
            i += n;
        }
    }
    return out;
}

// The library's message without its tag and its own place ("[json.exception.parse_error.101] parse
// error at line 2, column 1: syntax error ..." → "syntax error ...").
inline std::string JsonMessage(std::string_view what) {
    if (what.rfind("[json.exception.", 0) == 0) {
        size_t close = what.find("] ");
        if (close != std::string_view::npos) what.remove_prefix(close + 2);
    }
    if (what.rfind("parse error at line ", 0) == 0) {
        size_t colon = what.find(": ");
        if (colon != std::string_view::npos) what.remove_prefix(colon + 2);
    }
    return ReadableUtf8(what);
}

namespace jsonscan {
// The library's tree builder, keeping the place and message of a fault instead of throwing.
struct PlacingSax : nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
    using nlohmann::detail::json_sax_dom_parser<nlohmann::json>::json_sax_dom_parser;
    size_t position = 0;
    std::string message;
    template <class Exception>
    bool parse_error(std::size_t at, const std::string& token, const Exception& ex) {
        // A number too large is read whole before it is refused: point at its first character.
        position = std::is_same_v<Exception, nlohmann::detail::out_of_range> && token.size() < at ? at - token.size() + 1 : at;
        message = ex.what();
        return false;
    }
};
}  // namespace jsonscan

// Parses a JSON text without letting an exception out: false on any fault, with the library's
// message and the place where the text broke (a number too large for a double included).
inline bool ParseJsonText(std::string_view text, nlohmann::json& out, std::string& error, TextPlace& place) {
    nlohmann::json j;
    try {
        jsonscan::PlacingSax sax(j, false);
        if (!nlohmann::json::sax_parse(text, &sax)) {
            error = JsonMessage(sax.message.empty() ? std::string_view("not JSON") : std::string_view(sax.message));
            place = JsonErrorPlace(text, sax.position);
            return false;
        }
    } catch (const nlohmann::json::exception& e) {
        error = JsonMessage(e.what());
        place = {};
        return false;
    }
    out = std::move(j);
    return true;
}

inline bool ReadVec3(const nlohmann::json& v, const char* key, glm::vec3& out, std::string& error) {
    return ReadFloats(v, key, &out.x, 3, 3, error);
}

}  // namespace engine
