/*
 * Turns scenario script text into PlayCommand values and turns such a value back into its line.
 * Parse strips the comment and blanks from each line, splits it into words, finds the row of
 * CommandTable with that name, checks the word count and hands the words to the row's reader. A
 * reader fills the command or returns the reason it cannot, and Parse puts name, line number and
 * text around that reason. The first bad line ends the parse, so a caller gets the whole script or
 * nothing. Commands lists names and arguments from that same table.
 */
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

// Refuses infinities and NaN here, so the range checks in the readers deal with finite values
// alone. NaN would pass a test such as *s < 0 || *s > 86400, since each comparison with it is
// false.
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
    // "  tap 1 2 " has a = 2 and b = 8, so 7 characters are kept. With nothing but blanks a is
    // npos, and substr(npos) would throw.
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
    // Ten significant digits print 315360000, the widest clock move, in full; the stream's default
    // of six would give 3.1536e+08.
    std::ostringstream o;
    o.precision(10);
    o << v;
    return o.str();
}

}  // namespace

// Writes the words in the order the readers below expect, so a change to a command's arguments has
// to be made in both places. Numbers with a fraction go through Short.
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
        case Kind::Resize: return "resize " + std::to_string(width) + " " + std::to_string(height);
    }
    return "";
}

nlohmann::json PlayScript::ExpectedValue(const std::string& text) {
    nlohmann::json value;
    engine::JsonFault fault;
    // 3 becomes a number, "3" in quotes a string, and won, which is not JSON, the string won.
    if (engine::ParseJson(text, value, fault)) return value;
    return text;  // bare text stands for a string
}

namespace {

using Words_ = std::vector<std::string>;
// Reads a command's words (w[0] is its name) into c, or says what is wrong with them.
using ReadCommand = std::optional<std::string> (*)(const Words_& w, const std::string& line, PlayCommand& c);

// Parse checks least and most before it calls read, so a reader may index its words up to least -
// 1 without a test of its own. A message that cannot occur is left empty: settle's tooFew, as its
// name alone is enough, and expect's tooMany, as it has no limit.
struct CommandRow {
    ScriptCommand shown;     // name and arguments, as the README's table lists them
    size_t least, most;      // words on the line, the name included (most 0: no limit)
    const char* tooFew;      // what it needs, said when words are missing
    const char* tooMany;     // what it takes, said before the words left over
    ReadCommand read;
};

std::optional<std::string> NotWhole(const char* what, const std::string& word) {
    return std::string(what) + " \"" + Shown(word) + "\" is not a whole number from 0";
}

std::optional<std::string> ReadTap(const Words_& w, const std::string&, PlayCommand& c) {
    auto col = Int(w[1]), row = Int(w[2]);
    if (!col || *col < 0) return NotWhole("the column", w[1]);
    if (!row || *row < 0) return NotWhole("the row", w[2]);
    c.kind = PlayCommand::Kind::Tap;
    c.col = *col;
    c.row = *row;
    return std::nullopt;
}

std::optional<std::string> ReadTapAt(const Words_& w, const std::string&, PlayCommand& c) {
    auto x = Number(w[1]), y = Number(w[2]);
    if (!x) return "X \"" + Shown(w[1]) + "\" is not a number";
    if (!y) return "Y \"" + Shown(w[2]) + "\" is not a number";
    c.kind = PlayCommand::Kind::TapAt;
    c.x = *x;
    c.y = *y;
    return std::nullopt;
}

std::optional<std::string> ReadClick(const Words_& w, const std::string&, PlayCommand& c) {
    c.kind = PlayCommand::Kind::Click;
    c.window = w[1];
    c.path = w[2];
    return std::nullopt;
}

// Seconds from 0 to a day, or the message that they are not.
std::optional<std::string> ReadDaySeconds(const std::string& word, double& seconds) {
    auto s = Number(word);
    if (!s || *s < 0 || *s > 86400) return "the seconds \"" + Shown(word) + "\" are not a number from 0 to 86400";
    seconds = *s;
    return std::nullopt;
}

std::optional<std::string> ReadWait(const Words_& w, const std::string&, PlayCommand& c) {
    c.kind = PlayCommand::Kind::Wait;
    return ReadDaySeconds(w[1], c.seconds);
}

std::optional<std::string> ReadSettle(const Words_& w, const std::string&, PlayCommand& c) {
    c.kind = PlayCommand::Kind::Settle;
    // The default is set first, so settle alone waits at most 30 seconds, and a second word
    // replaces it only if it passes the check.
    c.seconds = 30.0;
    return w.size() == 2 ? ReadDaySeconds(w[1], c.seconds) : std::nullopt;
}

std::optional<std::string> ReadExpect(const Words_& w, const std::string& line, PlayCommand& c) {
    c.kind = PlayCommand::Kind::Expect;
    c.key = w[1];
    // The search begins after the command's name, so that in "expect e 5" the key e is found at 7
    // and not inside expect. The value is the rest of the line rather than w[2], which keeps the
    // blanks within it.
    size_t at = line.find(w[1], w[0].size()) + w[1].size();
    c.value = Trim(line.substr(at));
    nlohmann::json value;
    engine::JsonFault fault;
    // Other text that is not JSON is allowed and stands for a string. A number too large has to be
    // refused here, or ExpectedValue would quietly take its digits for a string.
    if (!engine::ParseJson(c.value, value, fault) && fault.numberOverflow)
        return "the value is out of range: " + fault.message;
    return std::nullopt;
}

std::optional<std::string> ReadKey(const Words_& w, const std::string&, PlayCommand& c) {
    c.kind = PlayCommand::Kind::Key;
    // Alt held with the key, as in Alt+Return.
    std::string word = w[1];
    const bool alt = word.size() > 4 && (word.compare(0, 4, "Alt+") == 0 || word.compare(0, 4, "alt+") == 0 ||
                                         word.compare(0, 4, "ALT+") == 0);
    c.key = engine::Input::KeyName(alt ? word.substr(4) : word);
    if (c.key.empty())
        return "no key is called \"" + Shown(w[1]) + "\" (names as SDL gives them: Escape, Return, F12, A; Alt+Return with Alt held)";
    // The prefix is written in one spelling whatever the script used, so alt+Return and Alt+Return
    // give the same key.
    if (alt) c.key = "Alt+" + c.key;
    return std::nullopt;
}

std::optional<std::string> ReadClock(const Words_& w, const std::string&, PlayCommand& c) {
    // 3650 days of 86400 seconds are 315360000, the figure that the message below and kClockUsage
    // spell out; the three have to change together.
    constexpr double kTenYears = 3650 * 86400.0;
    auto s = Number(w[1]);
    if (!s || *s < -kTenYears || *s > kTenYears)
        return "the seconds \"" + Shown(w[1]) + "\" are not a number from -315360000 to 315360000";
    c.kind = PlayCommand::Kind::Clock;
    c.seconds = *s;
    return std::nullopt;
}

std::optional<std::string> ReadDrag(const Words_& w, const std::string&, PlayCommand& c) {
    // Word i + 1 goes to ends[i], so the order of this array is the order of the arguments. A bad
    // later number leaves earlier fields written, but Parse drops a command whose reader failed.
    double* ends[4] = {&c.x, &c.y, &c.x2, &c.y2};
    for (size_t i = 0; i < 4; ++i) {
        auto v = Number(w[i + 1]);
        if (!v) return "\"" + Shown(w[i + 1]) + "\" is not a number";
        *ends[i] = *v;
    }
    auto s = Number(w[5]);
    if (!s || *s <= 0 || *s > 60) return "the seconds \"" + Shown(w[5]) + "\" are not a number above 0 up to 60";
    c.kind = PlayCommand::Kind::Drag;
    c.seconds = *s;
    return std::nullopt;
}

std::optional<std::string> ReadWheel(const Words_& w, const std::string&, PlayCommand& c) {
    auto x = Number(w[1]), y = Number(w[2]), n = Number(w[3]);
    if (!x) return "X \"" + Shown(w[1]) + "\" is not a number";
    if (!y) return "Y \"" + Shown(w[2]) + "\" is not a number";
    if (!n || *n == 0 || std::abs(*n) > 100)
        return "the steps \"" + Shown(w[3]) + "\" are not a number from -100 to 100 other than 0";
    c.kind = PlayCommand::Kind::Wheel;
    c.x = *x;
    c.y = *y;
    c.steps = *n;
    return std::nullopt;
}

std::optional<std::string> ReadResize(const Words_& w, const std::string&, PlayCommand& c) {
    int* sides[2] = {&c.width, &c.height};
    for (size_t i = 0; i < 2; ++i) {
        auto v = Number(w[i + 1]);
        // The range is tested before the cast below, because casting a double that int cannot hold
        // is undefined. 64 and 8192 themselves pass; 100.5 fails the floor test.
        if (!v || *v != std::floor(*v) || *v < 64 || *v > 8192)
            return "\"" + Shown(w[i + 1]) + "\" is not a whole number of pixels from 64 to 8192";
        *sides[i] = static_cast<int>(*v);
    }
    c.kind = PlayCommand::Kind::Resize;
    return std::nullopt;
}

constexpr const char* kClockUsage = "clock needs seconds from -315360000 to 315360000 (a negative move goes back)";

// Every command of the language, in the order the README lists them.
const std::vector<CommandRow>& CommandTable() {
    // Built on the first call and never changed afterwards, so the row pointer Parse holds stays
    // valid. A new command needs a row here, a reader, a Kind and a case in Text.
    static const std::vector<CommandRow> rows = {
        {{"tap", "COL ROW"}, 3, 3, "tap needs a column and a row", "tap needs a column and a row", ReadTap},
        {{"tapat", "X Y"}, 3, 3, "tapat needs X and Y", "tapat needs X and Y", ReadTapAt},
        {{"click", "WINDOW PATH"}, 3, 3, "click needs a window and a path", "click needs a window and a path", ReadClick},
        {{"wait", "SECONDS"}, 2, 2, "wait needs seconds from 0 to 86400", "wait needs seconds from 0 to 86400", ReadWait},
        {{"settle", "[MAX]"}, 1, 2, "", "settle takes at most one number, the most seconds it waits", ReadSettle},
        {{"key", "NAME"}, 2, 2, "key needs the name of one key, e.g. key Escape",
         "key needs the name of one key, e.g. key Escape", ReadKey},
        {{"drag", "X1 Y1 X2 Y2 SECONDS"}, 6, 6, "drag needs X1 Y1 X2 Y2 and the seconds it takes",
         "drag needs X1 Y1 X2 Y2 and the seconds it takes", ReadDrag},
        {{"wheel", "X Y STEPS"}, 4, 4, "wheel needs X Y and the steps (positive: closer)",
         "wheel needs X Y and the steps (positive: closer)", ReadWheel},
        {{"expect", "KEY VALUE"}, 3, 0, "expect needs a key and a value", "", ReadExpect},
        {{"clock", "SECONDS"}, 2, 2, kClockUsage, kClockUsage, ReadClock},
        {{"resize", "WIDTH HEIGHT"}, 3, 3, "resize needs a width and a height in pixels",
         "resize needs a width and a height in pixels", ReadResize},
    };
    return rows;
}

}  // namespace

std::vector<ScriptCommand> PlayScript::Commands() {
    std::vector<ScriptCommand> out;
    for (const auto& row : CommandTable()) out.push_back(row.shown);
    return out;
}

std::optional<std::vector<PlayCommand>> PlayScript::Parse(const std::string& text, const std::string& name,
                                                          std::string& error) {
    std::vector<PlayCommand> out;
    std::istringstream in(text);
    int number = 0;
    for (std::string raw; std::getline(in, raw);) {
        ++number;
        // The cut comes before all else, so a # inside a quoted value also starts the comment.
        // "tap 3 4 # open" leaves "tap 3 4"; without a # find gives npos and the whole line stays.
        std::string line = Trim(raw.substr(0, raw.find('#')));
        if (line.empty()) continue;
        auto fail = [&](const std::string& why) {
            error = name + ":" + std::to_string(number) + ": " + why + " (in \"" + Shown(line) + "\")";
            return std::nullopt;
        };
        if (!engine::ValidUtf8(line)) return fail("the line is not UTF-8 text");
        auto w = Words(line);
        const CommandRow* row = nullptr;
        for (const auto& r : CommandTable())
            if (r.shown.name == w[0]) row = &r;
        if (!row) return fail("unknown command \"" + Shown(w[0]) + "\"");
        if (w.size() < row->least) return fail(row->tooFew);
        if (row->most != 0 && w.size() > row->most) {
            std::string rest;
            for (size_t i = row->most; i < w.size(); ++i) rest += (rest.empty() ? "" : " ") + w[i];
            return fail(std::string(row->tooMany) + "; unexpected \"" + Shown(rest) + "\" at the end");
        }
        PlayCommand c;
        c.line = number;
        if (auto why = row->read(w, line, c)) return fail(*why);
        out.push_back(std::move(c));
    }
    // Text with no commands gives an empty list, which is a success and not the nullopt of a
    // failure.
    return out;
}

std::optional<std::vector<PlayCommand>> PlayScript::Load(const std::string& file, std::string& error) {
    // Binary mode hands over the bytes as stored; the \r of a Windows line ending is dropped by
    // Trim.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file + ":0: cannot be read";
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), file, error);
}
