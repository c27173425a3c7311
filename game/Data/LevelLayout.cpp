/*
 * Converts between JSON and the layout structs and checks the kind of each value on reading. A
 * from_json calls Read for each member, Read picks a ReadValue overload, and nested structs lead
 * back to their own from_json. A wrong value throws with an empty path, and each step on the way
 * out puts itself in front, so the catcher sees the whole path.
 */
#include "Data/LevelLayout.h"

#include <limits>

using engine::JsonPath;
using engine::JsonStep;

namespace {

std::string KindOf(const nlohmann::json& j) {
    if (j.is_number_float()) return "the number " + j.dump();
    if (j.is_number()) return "the number " + j.dump();
    if (j.is_string()) return "a string";
    if (j.is_boolean()) return j.get<bool>() ? "true" : "false";
    if (j.is_array()) return "an array";
    if (j.is_object()) return "an object";
    return "null";
}

void ReadValue(const nlohmann::json& j, int32_t& out) {
    if (j.is_number_integer()) {
        // Unsigned values are compared as unsigned, since a huge one would wrap if read as signed.
        // 2147483647 is accepted and 2147483648 refused; 3.0 is stored as a float and never gets
        // here.
        if (j.is_number_unsigned() ? j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                                   : (j.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                      j.get<int64_t>() <= std::numeric_limits<int32_t>::max())) {
            out = j.get<int32_t>();
            return;
        }
    }
    throw LayoutValueError({}, "must be a whole number (32-bit), not " + KindOf(j));
}

void ReadValue(const nlohmann::json& j, std::string& out) {
    if (!j.is_string()) throw LayoutValueError({}, "must be a string, not " + KindOf(j));
    out = j.get<std::string>();
}

void ReadValue(const nlohmann::json& j, Tube& t) { from_json(j, t); }
void ReadValue(const nlohmann::json& j, o_Levels& l) { from_json(j, l); }
void ReadValue(const nlohmann::json& j, Level& l) { from_json(j, l); }
void ReadValue(const nlohmann::json& j, o_List& l) { from_json(j, l); }

template <typename T>
void ReadValue(const nlohmann::json& j, std::vector<T>& out) {
    if (!j.is_array()) throw LayoutValueError({}, "must be an array, not " + KindOf(j));
    // Elements go into a separate vector, so out keeps its old content when one of them throws.
    std::vector<T> items(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        try {
            ReadValue(j[i], items[i]);
        } catch (LayoutValueError& e) {
            // Caught by reference and rethrown with a bare throw, so the extended path travels on
            // with the same exception.
            e.path.insert(e.path.begin(), JsonStep::Index(i));
            throw;
        }
    }
    out = std::move(items);
}

template <typename T>
void Read(const nlohmann::json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    try {
        ReadValue(*it, out);
    } catch (LayoutValueError& e) {
        e.path.insert(e.path.begin(), JsonStep::Key(key));
        throw;
    }
}

void RequireObject(const nlohmann::json& j) {
    // Needed before any Read: find on a value that is not an object just finds nothing, and a
    // wrong kind would pass as a record of defaults.
    if (!j.is_object()) throw LayoutValueError({}, "must be an object, not " + KindOf(j));
}

}  // namespace

void from_json(const nlohmann::json& j, Tube& t) {
    RequireObject(j);
    Read(j, "x", t.x);
    Read(j, "y", t.y);
    Read(j, "insideX", t.insideX);
    Read(j, "insideY", t.insideY);
    Read(j, "tube_colors", t.tube_colors);
}

void from_json(const nlohmann::json& j, o_Levels& l) {
    RequireObject(j);
    Read(j, "s_level_id", l.s_level_id);
    Read(j, "bx", l.bx);
    Read(j, "b_t", l.b_t);
    Read(j, "b_o", l.b_o);
    Read(j, "t_t", l.t_t);
    Read(j, "t_c", l.t_c);
    Read(j, "o_tubes", l.o_tubes);
}

void from_json(const nlohmann::json& j, Level& l) {
    RequireObject(j);
    Read(j, "takeLevel", l.takeLevel);
    Read(j, "o_levels", l.o_levels);
}

void from_json(const nlohmann::json& j, o_List& l) {
    RequireObject(j);
    Read(j, "level", l.level);
}

// Throws for the whole file at the first bad value. JsonMgr::ParseJson reads the entries one by
// one instead, so that one bad level does not cost the others.
void from_json(const nlohmann::json& j, Root& r) {
    RequireObject(j);
    Read(j, "o_tutorial_levels", r.o_tutorial_levels);
    Read(j, "o_list", r.o_list);
}

// The names must match those read by from_json, or a written value would be skipped as absent when
// read back.
void to_json(nlohmann::json& j, const Tube& t) {
    j = {{"x", t.x}, {"y", t.y}, {"insideX", t.insideX}, {"insideY", t.insideY}, {"tube_colors", t.tube_colors}};
}

void to_json(nlohmann::json& j, const o_Levels& l) {
    j = {{"s_level_id", l.s_level_id}, {"bx", l.bx}, {"b_t", l.b_t}, {"b_o", l.b_o},
         {"t_t", l.t_t},               {"t_c", l.t_c}, {"o_tubes", l.o_tubes}};
}
