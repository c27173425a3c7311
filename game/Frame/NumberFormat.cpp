/*
 * Turns numbers into text and back without depending on the machine's locale. FormatFixed rounds
 * on decimal digits instead of on the binary value; the parsers trim blanks, accept one leading
 * plus and demand that the whole text is used. A failed parse gives an empty optional, which
 * ReadDouble turns into a logged 0.
 */
#include "Frame/NumberFormat.h"

#include "engine/Log.h"
#include "engine/ValueText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace numfmt {
namespace {
// Returns a view into the caller's text, so that text must outlive the result. The casts matter
// because isspace is undefined for negative char values.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}
}  // namespace

// Works on the digit string so that ties round as they look in decimal. 1.005 with 2 decimals
// gives the digits 1005 and zeros, keeps 100, sees the 5 and yields "1.01", although the binary
// value lies slightly below 1.005.
std::string FormatFixed(double value, int decimals) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (decimals < 0) decimals = 0;
    // 15 significant digits, as a digit string and a decimal exponent.
    char buf[64];
    // One digit before the point and 14 after it make the 15. The sign is left out here and put
    // back at the end.
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    std::string digits;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (std::isdigit(static_cast<unsigned char>(*p))) digits.push_back(*p);
    int exp10 = std::atoi(p + 1);  // value = 0.d1d2... * 10^(exp10 + 1)
    // 1234.5 has exponent 3 and pointPos 4; 0.05 has exponent -2 and pointPos -1, meaning one zero
    // between the point and the first digit.
    int pointPos = exp10 + 1;       // digits before the decimal point
    // Keep pointPos + decimals digits, rounding half away from zero on the next one.
    int keep = pointPos + decimals;
    bool negative = std::signbit(value);
    std::string kept;
    // Below zero, even the first digit lies past the rounding place, as for 0.004 with 1 decimal.
    // At exactly zero nothing is kept yet, but the first digit can still round up: 0.06 with 1
    // decimal becomes "0.1".
    if (keep < 0) {
        kept = "";
    } else {
        kept = digits.substr(0, static_cast<size_t>(std::min<int>(keep, static_cast<int>(digits.size()))));
        while (static_cast<int>(kept.size()) < keep) kept.push_back('0');
        if (keep < static_cast<int>(digits.size()) && digits[static_cast<size_t>(keep)] >= '5') {
            int i = static_cast<int>(kept.size()) - 1;
            for (; i >= 0; --i) {
                if (kept[static_cast<size_t>(i)] == '9') {
                    kept[static_cast<size_t>(i)] = '0';
                } else {
                    ++kept[static_cast<size_t>(i)];
                    break;
                }
            }
            // The carry ran through every kept digit. For 9.96 with 1 decimal, "99" turns to "00",
            // then "100", and the point moves right to give "10.0".
            if (i < 0) {
                kept.insert(kept.begin(), '1');
                ++pointPos;
            }
        }
    }
    // Split into integer and decimal parts.
    std::string intPart, decPart;
    if (pointPos <= 0) {
        intPart = "0";
        // Puts back the zeros after the point: 0.05 with 2 decimals keeps "5" and gets one zero,
        // giving "05". The min stops tiny values from adding more zeros than there are decimals.
        decPart = std::string(static_cast<size_t>(std::min(-pointPos, decimals)), '0') + kept;
    } else {
        intPart = kept.substr(0, std::min(kept.size(), static_cast<size_t>(pointPos)));
        decPart = kept.size() > static_cast<size_t>(pointPos) ? kept.substr(static_cast<size_t>(pointPos)) : "";
    }
    decPart.resize(static_cast<size_t>(decimals), '0');
    size_t nz = intPart.find_first_not_of('0');
    intPart = nz == std::string::npos ? "0" : intPart.substr(nz);
    // Keeps a negative value that rounds to nothing from printing as "-0": -0.4 with no decimals
    // gives "0".
    bool allZero = intPart == "0" && decPart.find_first_not_of('0') == std::string::npos;
    std::string out = (negative && !allZero) ? "-" : "";
    out += intPart;
    if (decimals > 0) out += "." + decPart;
    return out;
}

std::string AnyToText(const std::any& value) { return engine::ValueText(value); }

std::optional<double> ParseDouble(std::string_view text) {
    text = Trim(text);
    if (text.empty()) return std::nullopt;
    if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (text == "Infinity") return std::numeric_limits<double>::infinity();
    if (text == "-Infinity") return -std::numeric_limits<double>::infinity();
    std::string_view body = text;
    // from_chars takes a minus sign but no plus, so the plus is removed first.
    if (body.front() == '+') body.remove_prefix(1);
    double v = 0;
    auto [p, ec] = std::from_chars(body.data(), body.data() + body.size(), v);
    // Checking the end pointer rejects trailing text such as "12abc"; ec covers text with no
    // number and values out of range.
    if (ec != std::errc() || p != body.data() + body.size()) return std::nullopt;
    return v;
}

bool ReadDouble(const std::string& text, double& value) {
    if (auto v = ParseDouble(text)) {
        value = *v;
        return true;
    }
    engine::Log::Error(text + " Error:" + "not a decimal number; 0 is used");
    // value is set on failure too, so a caller that ignores the result still reads a defined
    // number.
    value = 0;
    return false;
}

// Overflow gives nothing instead of a clamped value: "9223372036854775808" is one past the largest
// and is refused.
std::optional<int64_t> ParseInt64(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int64_t v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
    return v;
}

std::optional<int32_t> ParseInt32(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int32_t v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
    return v;
}

std::optional<float> ParseFloat(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    float v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
    return v;
}

}  // namespace numfmt
