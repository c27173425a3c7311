#include "Scenario/PlayScript.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "Frame/NumberFormat.h"
#include "engine/Input.h"
#include "engine/JsonText.h"

namespace {

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

std::optional<int> Int(const std::string& s) { return numfmt::ParseInt32(s); }

std::optional<double> Number(const std::string& s) {
    auto v = numfmt::ParseDouble(s);
    if (v && std::isfinite(*v)) return v;
    return std::nullopt;
}

// The same blanks that separate words, so a line of only blanks (a form feed, a vertical tab) is empty.
std::string Trim(std::string s) {
    const char* blanks = " \t\n\v\f\r";
    size_t a = s.find_first_not_of(blanks);
    size_t b = s.find_last_not_of(blanks);
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// A piece of a script line as it goes into a message: bytes that are not UTF-8 shown as U+FFFD, and
// long pieces cut short.
std::string Shown(const std::string& text) {
    constexpr size_t kMost = 60;
    std::string shown = engine::DumpJson(text.size() > kMost ? text.substr(0, kMost) : text);
    shown = shown.substr(1, shown.size() - 2);  // without the quotes of the JSON string
    return text.size() > kMost ? shown + "..." : shown;
}

// Enough digits that a wait of whole steps reads back as the same steps.
std::string Short(double v) {
    std::ostringstream o;
    o.precision(10);
    o << v;
    return o.str();
}

}  // namespace

std::string PlayCommand::Text() const {
    switch (kind) {
        case Kind::Tap: return "tap " + std::to_string(col) + " " + std::to_string(row);
        case Kind::TapAt: return "tapat " + Short(x) + " " + Short(y);
        case Kind::Click: return "click " + window + " " + path;
        case Kind::Wait: return "wait " + Short(seconds);
        case Kind::Settle: return "settle " + Short(seconds);
        case Kind::Expect: return "expect " + key + " " + value;
        case Kind::Key: return "key " + key;
        case Kind::Clock: return "clock " + Short(seconds);
        case Kind::Drag:
            return "drag " + Short(x) + " " + Short(y) + " " + Short(x2) + " " + Short(y2) + " " + Short(seconds);
        case Kind::Wheel: return "wheel " + Short(x) + " " + Short(y) + " " + Short(steps);
    }
    return "";
}

nlohmann::json PlayScript::ExpectedValue(const std::string& text) {
    nlohmann::json value;
    engine::JsonFault fault;
    if (engine::ParseJson(text, value, fault)) return value;
    return text;  // bare text stands for a string
}

std::optional<std::vector<PlayCommand>> PlayScript::Parse(const std::string& text, const std::string& name,
                                                          std::string& error) {
    std::vector<PlayCommand> out;
    std::istringstream in(text);
    int number = 0;
    for (std::string raw; std::getline(in, raw);) {
        ++number;
        std::string line = Trim(raw.substr(0, raw.find('#')));
        if (line.empty()) continue;
        auto w = Words(line);
        auto fail = [&](const std::string& why) {
            error = name + ":" + std::to_string(number) + ": " + why + " (in \"" + Shown(line) + "\")";
            return std::nullopt;
        };
        if (!engine::ValidUtf8(line)) return fail("the line is not UTF-8 text");
        // A command's usage, with the words after those it takes.
        auto extra = [&](const std::string& usage, size_t takes) {
            std::string rest;
            for (size_t i = takes; i < w.size(); ++i) rest += (rest.empty() ? "" : " ") + w[i];
            return usage + "; unexpected \"" + Shown(rest) + "\" at the end";
        };
        PlayCommand c;
        c.line = number;
        const std::string& op = w[0];
        if (op == "tap") {
            if (w.size() < 3) return fail("tap needs a column and a row");
            if (w.size() > 3) return fail(extra("tap needs a column and a row", 3));
            auto col = Int(w[1]), row = Int(w[2]);
            if (!col || *col < 0) return fail("the column \"" + Shown(w[1]) + "\" is not a whole number from 0");
            if (!row || *row < 0) return fail("the row \"" + Shown(w[2]) + "\" is not a whole number from 0");
            c.kind = PlayCommand::Kind::Tap;
            c.col = *col;
            c.row = *row;
        } else if (op == "tapat") {
            if (w.size() < 3) return fail("tapat needs X and Y");
            if (w.size() > 3) return fail(extra("tapat needs X and Y", 3));
            auto x = Number(w[1]), y = Number(w[2]);
            if (!x) return fail("X \"" + Shown(w[1]) + "\" is not a number");
            if (!y) return fail("Y \"" + Shown(w[2]) + "\" is not a number");
            c.kind = PlayCommand::Kind::TapAt;
            c.x = *x;
            c.y = *y;
        } else if (op == "click") {
            if (w.size() < 3) return fail("click needs a window and a path");
            if (w.size() > 3) return fail(extra("click needs a window and a path", 3));
            c.kind = PlayCommand::Kind::Click;
            c.window = w[1];
            c.path = w[2];
        } else if (op == "wait") {
            if (w.size() < 2) return fail("wait needs seconds from 0 to 86400");
            if (w.size() > 2) return fail(extra("wait needs seconds from 0 to 86400", 2));
            auto s = Number(w[1]);
            if (!s || *s < 0 || *s > 86400)
                return fail("the seconds \"" + Shown(w[1]) + "\" are not a number from 0 to 86400");
            c.kind = PlayCommand::Kind::Wait;
            c.seconds = *s;
        } else if (op == "settle") {
            if (w.size() > 2) return fail(extra("settle takes at most one number, the most seconds it waits", 2));
            auto s = w.size() == 2 ? Number(w[1]) : std::optional<double>(30.0);
            if (!s || *s < 0 || *s > 86400)
                return fail("the seconds \"" + Shown(w[1]) + "\" are not a number from 0 to 86400");
            c.kind = PlayCommand::Kind::Settle;
            c.seconds = *s;
        } else if (op == "expect") {
            if (w.size() < 3) return fail("expect needs a key and a value");
            c.kind = PlayCommand::Kind::Expect;
            c.key = w[1];
            size_t at = line.find(w[1], op.size()) + w[1].size();
            c.value = Trim(line.substr(at));
            nlohmann::json value;
            engine::JsonFault fault;
            if (!engine::ParseJson(c.value, value, fault) && fault.numberOverflow)
                return fail("the value is out of range: " + fault.message);
        } else if (op == "key") {
            if (w.size() < 2) return fail("key needs the name of one key, e.g. key Escape");
            if (w.size() > 2) return fail(extra("key needs the name of one key, e.g. key Escape", 2));
            c.kind = PlayCommand::Kind::Key;
            c.key = engine::Input::KeyName(w[1]);
            if (c.key.empty())
                return fail("no key is called \"" + Shown(w[1]) + "\" (names as SDL gives them: Escape, Return, F12, A)");
        } else if (op == "clock") {
            constexpr double kTenYears = 3650 * 86400.0;
            const std::string usage = "clock needs seconds from -315360000 to 315360000 (a negative move goes back)";
            if (w.size() < 2) return fail(usage);
            if (w.size() > 2) return fail(extra(usage, 2));
            auto s = Number(w[1]);
            if (!s || *s < -kTenYears || *s > kTenYears)
                return fail("the seconds \"" + Shown(w[1]) + "\" are not a number from -315360000 to 315360000");
            c.kind = PlayCommand::Kind::Clock;
            c.seconds = *s;
        } else if (op == "drag") {
            const char* usage = "drag needs X1 Y1 X2 Y2 and the seconds it takes";
            if (w.size() < 6) return fail(usage);
            if (w.size() > 6) return fail(extra(usage, 6));
            std::optional<double> v[4];
            for (int i = 0; i < 4; ++i) {
                v[i] = Number(w[static_cast<size_t>(i) + 1]);
                if (!v[i]) return fail("\"" + Shown(w[static_cast<size_t>(i) + 1]) + "\" is not a number");
            }
            auto s = Number(w[5]);
            if (!s || *s <= 0 || *s > 60) return fail("the seconds \"" + Shown(w[5]) + "\" are not a number above 0 up to 60");
            c.kind = PlayCommand::Kind::Drag;
            c.x = *v[0];
            c.y = *v[1];
            c.x2 = *v[2];
            c.y2 = *v[3];
            c.seconds = *s;
        } else if (op == "wheel") {
            const char* usage = "wheel needs X Y and the steps (positive: closer)";
            if (w.size() < 4) return fail(usage);
            if (w.size() > 4) return fail(extra(usage, 4));
            auto x = Number(w[1]), y = Number(w[2]), n = Number(w[3]);
            if (!x) return fail("X \"" + Shown(w[1]) + "\" is not a number");
            if (!y) return fail("Y \"" + Shown(w[2]) + "\" is not a number");
            if (!n || *n == 0 || std::abs(*n) > 100)
                return fail("the steps \"" + Shown(w[3]) + "\" are not a number from -100 to 100 other than 0");
            c.kind = PlayCommand::Kind::Wheel;
            c.x = *x;
            c.y = *y;
            c.steps = *n;
        } else {
            return fail("unknown command \"" + Shown(op) + "\"");
        }
        out.push_back(std::move(c));
    }
    return out;
}

std::optional<std::vector<PlayCommand>> PlayScript::Load(const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file + ":0: cannot be read";
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), file, error);
}
