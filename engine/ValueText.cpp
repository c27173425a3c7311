/*
 * Turns the value in a std::any into text by trying one exact type after another; an empty any or
 * an unlisted type gives an empty string.
 */
#include "engine/ValueText.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace engine {

std::string ValueText(const std::any& value) {
    // Generic so that a float stays a float: to_chars then writes the fewest digits that read back
    // to it, 0.1 rather than 0.10000000149011612.
    auto shortest = [](auto d) {
        if (std::isnan(d)) return std::string("NaN");
        if (std::isinf(d)) return std::string(d > 0 ? "Infinity" : "-Infinity");
        char buf[64];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
        return ec == std::errc() ? std::string(buf, end) : std::string("0");
    };
    if (auto* v = std::any_cast<int>(&value)) return std::to_string(*v);
    if (auto* v = std::any_cast<int64_t>(&value)) return std::to_string(*v);
    if (auto* v = std::any_cast<unsigned>(&value)) return std::to_string(*v);
    if (auto* v = std::any_cast<double>(&value)) return shortest(*v);
    if (auto* v = std::any_cast<float>(&value)) return shortest(*v);
    if (auto* v = std::any_cast<bool>(&value)) return *v ? "True" : "False";
    if (auto* v = std::any_cast<std::string>(&value)) return *v;
    if (auto* v = std::any_cast<const char*>(&value)) return *v ? *v : "";
    return {};
}

}  // namespace engine
