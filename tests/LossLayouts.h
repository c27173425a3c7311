#pragma once
// Layout files for the tests that lose levels on purpose: every level has four columns of one
// colour and food of another, so tapping the four front animals fills the slots and loses it.
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "TestSupport.h"

// A layout file of `count` levels in the folder; the level numbers in `gaps` have no layout.
inline std::filesystem::path WriteLossLayouts(const TempDir& dir, int count, const std::set<int>& gaps = {}) {
    const std::string loss =
        R"({"s_level_id": "loss", "bx": 4, "b_t": [5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5],)"
        R"( "b_o": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0], "t_t": [11, 11, 11, 11, 11, 11], "t_c": [0, 0, 0], "o_tubes": []})";
    std::string list;
    for (int n = 1; n <= count; ++n) {
        if (n > 1) list += ",\n";
        list += R"({"level": {"takeLevel": "", "o_levels": [)" + (gaps.count(n) ? std::string() : loss) + "]}}";
    }
    auto file = dir / "loss.layout.json";
    std::ofstream(file) << R"({"o_tutorial_levels": [], "o_list": [)" << list << "]}\n";
    return file;
}
