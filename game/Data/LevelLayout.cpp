#include "Data/LevelLayout.h"

namespace {
template <typename T>
void Read(const nlohmann::json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it != j.end() && !it->is_null()) it->get_to(out);
}
}  // namespace

void from_json(const nlohmann::json& j, Tube& t) {
    Read(j, "x", t.x);
    Read(j, "y", t.y);
    Read(j, "insideX", t.insideX);
    Read(j, "insideY", t.insideY);
    Read(j, "tube_colors", t.tube_colors);
}

void from_json(const nlohmann::json& j, o_Levels& l) {
    Read(j, "s_level_id", l.s_level_id);
    Read(j, "bx", l.bx);
    Read(j, "b_t", l.b_t);
    Read(j, "b_o", l.b_o);
    Read(j, "t_t", l.t_t);
    Read(j, "t_c", l.t_c);
    Read(j, "o_tubes", l.o_tubes);
}

void from_json(const nlohmann::json& j, Level& l) {
    Read(j, "takeLevel", l.takeLevel);
    Read(j, "o_levels", l.o_levels);
}

void from_json(const nlohmann::json& j, o_List& l) { Read(j, "level", l.level); }

void from_json(const nlohmann::json& j, Root& r) {
    Read(j, "o_tutorial_levels", r.o_tutorial_levels);
    Read(j, "o_list", r.o_list);
}

void to_json(nlohmann::json& j, const Tube& t) {
    j = {{"x", t.x}, {"y", t.y}, {"insideX", t.insideX}, {"insideY", t.insideY}, {"tube_colors", t.tube_colors}};
}

void to_json(nlohmann::json& j, const o_Levels& l) {
    j = {{"s_level_id", l.s_level_id}, {"bx", l.bx}, {"b_t", l.b_t}, {"b_o", l.b_o},
         {"t_t", l.t_t},               {"t_c", l.t_c}, {"o_tubes", l.o_tubes}};
}
