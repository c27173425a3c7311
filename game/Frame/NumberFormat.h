#pragma once
// Number texts in the "en-US" culture.
#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace numfmt {

// A .NET custom format of the form "#0", "#0.0", "#0.00", "0": at least one integer digit, the
// given number of decimals, no group separators. As .NET does, the value is first taken to 15
// significant digits, then rounded half away from zero.
std::string FormatFixed(double value, int decimals);
// The format "0".
inline std::string Format0(double value) { return FormatFixed(value, 0); }
// A value of a message or format list as .NET's ToString() writes it ("1.5", "12", "True").
std::string AnyToText(const std::any& value);
// A double written by Format0 (or any plain decimal text); nothing when it does not parse.
std::optional<double> ParseDouble(std::string_view text);
// A stored number into value: text that is not one is logged and gives 0 (and false).
bool ReadDouble(const std::string& text, double& value);
// A whole 64-bit number in decimal digits with an optional sign; nothing otherwise.
std::optional<int64_t> ParseInt64(std::string_view text);
// A 32-bit integer as .NET's int.Parse reads it (blanks around, optional sign); nothing otherwise.
std::optional<int32_t> ParseInt32(std::string_view text);
// A 32-bit float with "." as the decimal separator; nothing otherwise.
std::optional<float> ParseFloat(std::string_view text);

}  // namespace numfmt
