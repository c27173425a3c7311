/*
 * Parses a play script, one command per line, into a list of PlayCommand values. Load reads the
 * file and passes its text to Parse, which stops at the first bad line and reports it as name,
 * line number and reason. PlayCommand::Text goes the other way and writes a command back in script
 * form.
 */
#include "Frame/PlayScript.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "Frame/NumberFormat.h"
#include "engine/Input.h"

namespace {

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// stoi stops quietly at the first character it can't use, so the count must match the whole word:
// "12x" uses 2 of 3 characters and is refused. Text that is no number or is out of range throws
// and ends as nothing.
std::optional<int> Int(const std::string& s) {
    try {
        size_t used = 0;
        int v = std::stoi(s, &used);
        if (used == s.size()) return v;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

std::optional<double> Number(const std::string& s) {
    auto v = numfmt::ParseDouble(s);
    // NaN must be stopped here, because it would slip through the later range checks: both *s < 0
    // and *s > 86400 are false for it.
    if (v && std::isfinite(*v)) return v;
    return std::nullopt;
}

std::string Trim(std::string s) {
    // The carriage return is in the set because getline splits at the newline only and leaves it
    // on lines from Windows files.
    size_t a = s.find_first_not_of(" \t\r");
    size_t b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// Enough digits that a wait of whole steps reads back as the same steps.
std::string Short(double v) {
    std::ostringstream o;
    // The stream's default of 6 digits would turn 1234.5678 into 1234.57.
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
        // The limit is always written, so a bare "settle" comes back as "settle 30".
        case Kind::Settle: return "settle " + Short(seconds);
        case Kind::Expect: return "expect " + key + " " + value;
        case Kind::Key: return "key " + key;
    }
    return "";
}

std::optional<std::vector<PlayCommand>> PlayScript::Parse(const std::string& text, const std::string& name,
                                                          std::string& error) {
    std::vector<PlayCommand> out;
    std::istringstream in(text);
    int number = 0;
    for (std::string raw; std::getline(in, raw);) {
        // Counted before blank and comment lines are skipped, so reported numbers match the file.
        ++number;
        // Without a '#', find gives npos and substr keeps the whole line. There is no escape, so
        // no argument can contain a '#'.
        std::string line = Trim(raw.substr(0, raw.find('#')));
        if (line.empty()) continue;
        auto w = Words(line);
        // Returns nullopt so that a branch can fill in the error and leave Parse in one statement.
        auto fail = [&](const std::string& why) {
            error = name + ":" + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        PlayCommand c;
        c.line = number;
        const std::string& op = w[0];
        if (op == "tap") {
            if (w.size() != 3) return fail("tap needs a column and a row");
            auto col = Int(w[1]), row = Int(w[2]);
            if (!col || !row || *col < 0 || *row < 0) return fail("tap needs a column and a row as whole numbers from 0");
            c.kind = PlayCommand::Kind::Tap;
            c.col = *col;
            c.row = *row;
        } else if (op == "tapat") {
            if (w.size() != 3) return fail("tapat needs X and Y");
            auto x = Number(w[1]), y = Number(w[2]);
            if (!x || !y) return fail("tapat needs X and Y as numbers");
            c.kind = PlayCommand::Kind::TapAt;
            c.x = *x;
            c.y = *y;
        } else if (op == "click") {
            if (w.size() != 3) return fail("click needs a window and a path");
            c.kind = PlayCommand::Kind::Click;
            c.window = w[1];
            c.path = w[2];
        } else if (op == "wait") {
            // A wrong word count becomes an empty optional, so it shares the message for a bad or
            // out-of-range number.
            auto s = w.size() == 2 ? Number(w[1]) : std::nullopt;
            if (!s || *s < 0 || *s > 86400) return fail("wait needs seconds from 0 to 86400");
            c.kind = PlayCommand::Kind::Wait;
            c.seconds = *s;
        } else if (op == "settle") {
            if (w.size() > 2) return fail("settle takes at most one number, the most seconds it waits");
            auto s = w.size() == 2 ? Number(w[1]) : std::optional<double>(30.0);
            if (!s || *s < 0 || *s > 86400) return fail("settle needs seconds from 0 to 86400");
            c.kind = PlayCommand::Kind::Settle;
            c.seconds = *s;
        } else if (op == "expect") {
            if (w.size() < 3) return fail("expect needs a key and a value");
            c.kind = PlayCommand::Kind::Expect;
            c.key = w[1];
            // The value is cut from the line, not joined from words, so its inner spacing
            // survives: "expect title Level  3" keeps both spaces. The search starts after the
            // command word, since a key such as "e" also occurs inside "expect".
            size_t at = line.find(w[1], op.size()) + w[1].size();
            c.value = Trim(line.substr(at));
        } else if (op == "key") {
            if (w.size() != 2) return fail("key needs the name of one key, e.g. key Escape");
            c.kind = PlayCommand::Kind::Key;
            // Stores the name KeyName returns instead of the typed word; an empty one marks an
            // unknown key.
            c.key = engine::Input::KeyName(w[1]);
            if (c.key.empty()) return fail("no key is called \"" + w[1] + "\" (names as SDL gives them: Escape, Return, F12, A)");
        } else {
            return fail("unknown command \"" + op + "\"");
        }
        out.push_back(std::move(c));
    }
    // A script with no commands gives an empty list, which is a success; error is left untouched.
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
