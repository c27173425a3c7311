#pragma once
// The browser build's C++ library (libc++ 14, Debian's emscripten) has <charconv> for whole numbers
// only. The web build includes this header before every source with MUNCHLANE_FLOAT_CHARCONV_IN_STD
// (cmake/WebDependencies.cmake): it gives std::to_chars (the shortest form that reads back the same)
// and std::from_chars (general format) for float and double, with the standard's rules, so the code
// that reads and writes numbers is the same on both platforms. The desktop's library has its own;
// its tests hold these to it.
#include <cerrno>
#include <cmath>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace engine::compat {

template <typename T>
std::to_chars_result ShortestToChars(char* first, char* last, T value) {
    char best[64] = {};
    int bestLen = -1;
    for (int precision = 1; precision <= 17 && bestLen < 0; ++precision) {
        char buf[64];
        int n = std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(value));
        if (n > 0 && static_cast<T>(std::strtod(buf, nullptr)) == value) {
            std::memcpy(best, buf, static_cast<size_t>(n) + 1);
            bestLen = n;
        }
    }
    // The shortest form prefers plain digits when they are no longer than the exponent form.
    if (std::strchr(best, 'e')) {
        for (int decimals = 0; decimals <= 17; ++decimals) {
            char buf[64];
            int n = std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(value));
            if (n > 0 && n <= bestLen && static_cast<T>(std::strtod(buf, nullptr)) == value) {
                std::memcpy(best, buf, static_cast<size_t>(n) + 1);
                bestLen = n;
                break;
            }
        }
    }
    if (bestLen < 0 || bestLen > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, best, static_cast<size_t>(bestLen));
    return {first + bestLen, std::errc()};
}

template <typename T>
std::from_chars_result GeneralFromChars(const char* first, const char* last, T& value) {
    // No leading space, plus sign or hexadecimal prefix, unlike strtod.
    if (first == last || *first == '+' || *first == ' ' || (*first >= '\t' && *first <= '\r'))
        return {first, std::errc::invalid_argument};
    std::string text(first, last);
    size_t digits = text[0] == '-' ? 1 : 0;
    if (text.size() > digits + 1 && text[digits] == '0' && (text[digits + 1] == 'x' || text[digits + 1] == 'X'))
        text.resize(digits + 1);
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* ptr = first + (end - text.c_str());
    if (errno == ERANGE) return {ptr, std::errc::result_out_of_range};
    const T narrowed = static_cast<T>(v);
    // A double beyond the type's range, or too small to be told from zero in it.
    if ((std::isinf(narrowed) && !std::isinf(v)) || (narrowed == 0 && v != 0)) return {ptr, std::errc::result_out_of_range};
    value = narrowed;
    return {ptr, std::errc()};
}

}  // namespace engine::compat

#if defined(MUNCHLANE_FLOAT_CHARCONV_IN_STD)
namespace std {
inline to_chars_result to_chars(char* first, char* last, double value) {
    return engine::compat::ShortestToChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
    return engine::compat::ShortestToChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return engine::compat::GeneralFromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return engine::compat::GeneralFromChars(first, last, value);
}
}  // namespace std
#endif
