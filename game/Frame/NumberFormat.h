#pragma once
// Number texts in the "en-US" culture.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace numfmt {

// The .NET custom format "0": no decimals, halves away from zero, no group separators.
std::string Format0(double value);
// A double written by Format0 (or any plain decimal text); nothing when it does not parse.
std::optional<double> ParseDouble(std::string_view text);
// A whole 64-bit number in decimal digits with an optional sign; nothing otherwise.
std::optional<int64_t> ParseInt64(std::string_view text);
// A 32-bit integer as .NET's int.Parse reads it (blanks around, optional sign); nothing otherwise.
std::optional<int32_t> ParseInt32(std::string_view text);
// A 32-bit float with "." as the decimal separator; nothing otherwise.
std::optional<float> ParseFloat(std::string_view text);

}  // namespace numfmt
