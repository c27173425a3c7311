#pragma once
// JSON text in and out without exceptions: parsing that places every fault (bad syntax, a number too
// large for a double, bytes that are not UTF-8) at its line and column, and writing that never throws
// on text which is not UTF-8.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/JsonValues.h"

namespace engine {

struct JsonFault {
    TextPlace at;
    std::string message;  // the library's reason, without its "[json.exception...]" tag
    bool numberOverflow = false;  // well-formed text holding a number too large for a double
    // "<file>:<line>:<column>: <what>: <message>"
    std::string ToString(const std::string& file, const std::string& what = "not JSON") const;
};

// Parses the whole text (see ParseJsonText); false with the fault set (and out left null) when it is
// not JSON.
bool ParseJson(std::string_view text, nlohmann::json& out, JsonFault& fault);

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool ValidUtf8(std::string_view text);

// Writes the value; bytes that are not UTF-8 are written as U+FFFD instead of throwing.
std::string DumpJson(const nlohmann::json& value, int indent = -1);

}  // namespace engine
