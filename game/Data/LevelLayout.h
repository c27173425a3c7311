#pragma once
// The level layout files: a list of levels, each with its board, grey marks, food queue and the
// colours its portals release.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/JsonValues.h"

struct Tube {
    int32_t x = 0, y = 0, insideX = 0, insideY = 0;
    std::vector<int32_t> tube_colors;
};

struct o_Levels {
    std::string s_level_id;
    int32_t bx = 0;
    std::vector<int32_t> b_t;
    std::vector<int32_t> b_o;
    std::vector<int32_t> t_t;
    std::vector<int32_t> t_c;
    std::vector<Tube> o_tubes;

    int Rows() const { return bx > 0 ? static_cast<int>(b_t.size()) / bx : 0; }
    int Lanes() const { return static_cast<int>(t_c.size()); }
};

struct Level {
    std::string takeLevel;
    std::vector<o_Levels> o_levels;
};

struct o_List {
    Level level;
};

struct Root {
    std::vector<std::string> o_tutorial_levels;
    std::vector<o_List> o_list;
};

// A value of a layout file that is not of its member's kind, with the path to it from the value
// being read ("level.o_levels[0].bx").
class LayoutValueError : public std::runtime_error {
public:
    LayoutValueError(engine::JsonPath where, const std::string& message)
        : std::runtime_error(message), path(std::move(where)) {}
    engine::JsonPath path;
};

// Reading from JSON: absent and null members keep their defaults; integers must be whole numbers
// within 32 bits, texts strings, lists arrays, records objects; anything else throws
// LayoutValueError.
void from_json(const nlohmann::json& j, Tube& t);
void from_json(const nlohmann::json& j, o_Levels& l);
void from_json(const nlohmann::json& j, Level& l);
void from_json(const nlohmann::json& j, o_List& l);
void from_json(const nlohmann::json& j, Root& r);
void to_json(nlohmann::json& j, const Tube& t);
void to_json(nlohmann::json& j, const o_Levels& l);
