#pragma once
// Command-line value checks shared by munchlane and munchlane-sim. CLI11 prefixes each message with
// the option's name ("--level: expected a whole number from 1 to 100000, got "x""); a failed check
// ends the program with exit code 2. Whole numbers are rewritten as plain decimal digits, so a
// leading zero or "0x" never turns into octal or hexadecimal.
#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "Frame/LocalDate.h"

namespace argcheck {

// A whole number in decimal digits (an optional minus sign) from lo to hi.
inline CLI::Validator WholeNumber(int64_t lo, int64_t hi) {
    std::string want = "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            int64_t v = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            if (text.empty() || ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi)
                return want + ", got \"" + text + "\"";
            text = std::to_string(v);
            return "";
        },
        "INT in [" + std::to_string(lo) + " - " + std::to_string(hi) + "]");
}

// A random seed: decimal digits from 0 to 18446744073709551615.
inline CLI::Validator Seed() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            uint64_t v = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            if (text.empty() || ec != std::errc() || end != text.data() + text.size())
                return "expected a whole number from 0 to 18446744073709551615, got \"" + text + "\"";
            text = std::to_string(v);
            return "";
        },
        "UINT64");
}

// A finite decimal number from lo to hi.
inline CLI::Validator Number(double lo, double hi) {
    auto shown = [](double v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    };
    std::string want = "expected a number from " + shown(lo) + " to " + shown(hi);
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            double v = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) || v < lo ||
                v > hi)
                return want + ", got \"" + text + "\"";
            return "";
        },
        "NUMBER in [" + shown(lo) + " - " + shown(hi) + "]");
}

// A window size "WIDTHxHEIGHT", each from 100 to 16384.
inline CLI::Validator WindowSize() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            size_t x = text.find('x');
            int w = 0, h = 0;
            bool ok = x != std::string::npos && x > 0;
            if (ok) {
                auto [e1, c1] = std::from_chars(text.data(), text.data() + x, w);
                auto [e2, c2] = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
                ok = c1 == std::errc() && e1 == text.data() + x && c2 == std::errc() &&
                     e2 == text.data() + text.size() && x + 1 < text.size();
            }
            if (!ok || w < 100 || h < 100 || w > 16384 || h > 16384)
                return "expected WIDTHxHEIGHT, each from 100 to 16384, got \"" + text + "\"";
            return "";
        },
        "WIDTHxHEIGHT");
}

// Where the wall clock starts: "now" (the real time) or a local date and time "2026-06-01T10:00".
inline CLI::Validator ClockTime() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            if (text == "now" || LocalDate::ParseClock(text)) return "";
            return "expected now or a local date and time as YYYY-MM-DDTHH:MM (from 1970 to 9999), got \"" + text + "\"";
        },
        "now|YYYY-MM-DDTHH:MM");
}

// The clock's start for a run: the given --clock, else the fixed one where the run asks for it (a
// fresh scripted run), else the real time (nothing).
inline std::optional<int64_t> ClockStart(const std::string& given, const char* fixedDefault, bool useDefault) {
    if (given == "now") return std::nullopt;
    if (!given.empty()) return LocalDate::ParseClock(given);
    if (useDefault) return LocalDate::ParseClock(fixedDefault);
    return std::nullopt;
}

// Every option's default in the help: a flag is off unless given; an option without a default of its
// own shows "none" (nothing of that kind is used). Call after the last option is added.
inline void ShowEveryDefault(CLI::App& app) {
    for (CLI::Option* opt : app.get_options()) {
        if (opt == app.get_help_ptr() || opt == app.get_version_ptr()) continue;
        if (opt->get_expected_max() == 0)
            opt->description(opt->get_description() + " (default: off)");
        else if (opt->get_default_str().empty())
            opt->default_str("none");
    }
}

}  // namespace argcheck
