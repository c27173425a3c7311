#pragma once
// Small text helpers for the table format.
#include <string>
#include <string_view>
#include <vector>

namespace tabletext {

// Trims spaces, tabs, carriage returns, line feeds and other ASCII white space.
std::string_view Trim(std::string_view s);
// Splits at every separator; empty pieces are kept.
std::vector<std::string_view> Split(std::string_view s, char separator);
// Replaces {0}, {1}, ... with the arguments.
std::string Format(std::string_view pattern, const std::vector<std::string>& args);
std::string ToLower(std::string_view s);
// A text for a message: in double quotes, control characters and bytes that are not UTF-8 written
// as escapes, cut after maxBytes with "...".
std::string Quote(std::string_view s, size_t maxBytes = 60);

}  // namespace tabletext
