#pragma once
// Scenario scripts for the headless runner and the golden tests: one command a line, '#' starts a
// comment. The commands are the rows of the table in PlayScript.cpp (name, arguments, what each
// reads); README's "Script lines" table lists the same, and a test holds the two together.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

struct PlayCommand {
    enum class Kind { Tap, TapAt, Click, Wait, Settle, Expect, Key, Clock, Drag, Wheel, Resize };
    Kind kind = Kind::Wait;
    int line = 0;
    int col = 0, row = 0;   // tap
    double x = 0, y = 0;    // tapat, drag's start, wheel: in UI units from the bottom left of the 750-wide canvas
    double x2 = 0, y2 = 0;  // drag's end
    double steps = 0;       // wheel: positive turns away from the user (closer)
    int width = 0, height = 0;  // resize: the window's new size in pixels
    double seconds = 0;     // wait, settle (the most it waits), clock (the move)
    std::string window, path;  // click
    std::string key, value;    // expect: the value as written (JSON, or bare text for a string); key: its name
    std::string Text() const;  // the command as a script line
};

// A command of the language as a reader sees it: its name and its arguments ("tap", "COL ROW").
struct ScriptCommand {
    std::string name, arguments;
};

class PlayScript {
public:
    // Every command the parser reads, in the order of its table.
    static std::vector<ScriptCommand> Commands();
    // Parses the text; on failure returns nothing and sets error to "<name>:<line>: "<command>": <reason>".
    static std::optional<std::vector<PlayCommand>> Parse(const std::string& text, const std::string& name,
                                                         std::string& error);
    static std::optional<std::vector<PlayCommand>> Load(const std::string& file, std::string& error);
    // An expectation's value: its JSON, or the text itself as a string when it is not JSON.
    static nlohmann::json ExpectedValue(const std::string& text);
};
