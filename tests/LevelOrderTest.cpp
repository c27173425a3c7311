// The order of the shipped levels: each mechanic (grey boxes, rock obstacles, portals, one more
// colour, a fourth lane, the fifth slot) first comes alone, in a level the player who sees only the
// screen wins easily, and the grey boxes come first where the Mask guide shows them.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Battle/PuzzleModel.h"
#include "Battle/PuzzleSolver.h"
#include "Boot/GameBoot.h"
#include "Data/LevelLayout.h"

namespace {

// A file that cannot be opened gives an empty string, not an error: the JSON callers then throw
// while parsing, and a table simply has no rows.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Levels come in play order, by the file list in JsonSettings.json and then by each file's o_list,
// so index i holds level i + 1. Only the first layout of an entry is taken; an entry without one
// throws.
std::vector<o_Levels> ShippedLevels() {
    const auto content = GameBoot::ShippedContent();
    std::vector<o_Levels> out;
    for (auto& name : nlohmann::json::parse(ReadAll(content / "Json/JsonSettings.json"))) {
        Root root = nlohmann::json::parse(ReadAll(content / (name.get<std::string>() + ".json"))).get<Root>();
        for (auto& entry : root.o_list) out.push_back(entry.level.o_levels.at(0));
    }
    return out;
}

// The rows of a shipped table after its two header lines, split at tabs.
std::vector<std::vector<std::string>> TableRows(const std::string& name) {
    std::istringstream in(ReadAll(GameBoot::ShippedContent() / "refdata" / (name + ".tsv")));
    std::vector<std::vector<std::string>> rows;
    std::string line;
    for (int n = 0; std::getline(in, line); ++n) {
        if (n < 2 || line.empty()) continue;
        std::vector<std::string> cells;
        std::istringstream cs(line);
        // An empty cell at the end of a line is dropped ("a, tab, b, tab" gives two cells), so
        // rows can differ in length and readers must check the size or use at().
        for (std::string c; std::getline(cs, c, '\t');) cells.push_back(c);
        rows.push_back(cells);
    }
    return rows;
}

// Counts the rows whose third cell, a level, has been reached; the rows need no order. With 1, 1,
// 1, 1, 7 there, level 6 has 4 slots and level 7 has 5.
int SlotsAt(int level) {
    int slots = 0;
    for (auto& r : TableRows("block")) slots += std::stoi(r.at(2)) <= level ? 1 : 0;
    return slots;
}

// What a level asks of the player, mechanic by mechanic.
struct Mechanics {
    int colours = 0;
    bool grey = false, obstacles = false, portals = false, fourLanes = false, fifthSlot = false;
};

Mechanics Of(const o_Levels& l, int level) {
    Mechanics m;
    std::set<int> colours;
    for (size_t i = 0; i < l.b_t.size(); ++i) {
        const int v = l.b_t[i];
        // Colours repeat every seven codes: 5 and 12 are both colour 0, 11 is colour 6.
        if (v >= 5) colours.insert((v - 5) % 7);
        m.obstacles = m.obstacles || v == 3;
        m.portals = m.portals || v == 4;
        // b_o may be shorter than the board or empty, which means not grey; a mark on a cell
        // without an animal does not count.
        m.grey = m.grey || (v >= 5 && i < l.b_o.size() && l.b_o[i] == 1);
    }
    // Tube codes sit one below board codes, so 4 is colour 0 here. Adding 7 keeps codes under 4 in
    // range: 3 gives -1, then 6.
    for (auto& t : l.o_tubes)
        for (int c : t.tube_colors) colours.insert(((c - 4) % 7 + 7) % 7);
    m.colours = static_cast<int>(colours.size());
    m.fourLanes = l.Lanes() >= 4;
    m.fifthSlot = SlotsAt(level) >= 5;
    return m;
}

constexpr double kEasy = 0.85;  // the greedy player's win rate a first appearance needs at least

TEST(LevelOrder, EachMechanicFirstComesAloneInAnEasyLevel) {
    auto levels = ShippedLevels();
    ASSERT_FALSE(levels.empty());
    // Level 1 is the baseline: whatever it holds counts as known and is not tested for ease.
    Mechanics seen = Of(levels[0], 1);
    for (size_t i = 1; i < levels.size(); ++i) {
        const int level = static_cast<int>(i) + 1;
        const Mechanics m = Of(levels[i], level);
        std::vector<std::string> fresh;
        // Colours are compared by number, so a jump from two to four is one novelty, and other
        // colours in the same number are none.
        if (m.colours > seen.colours) fresh.push_back(std::to_string(m.colours) + " colours");
        if (m.grey && !seen.grey) fresh.push_back("grey boxes");
        if (m.obstacles && !seen.obstacles) fresh.push_back("obstacles");
        if (m.portals && !seen.portals) fresh.push_back("portals");
        if (m.fourLanes && !seen.fourLanes) fresh.push_back("four lanes");
        if (m.fifthSlot && !seen.fifthSlot) fresh.push_back("the fifth slot");
        std::string names;
        for (auto& f : fresh) names += (names.empty() ? "" : ", ") + f;
        EXPECT_LE(fresh.size(), 1u) << "level " << level << " brings " << names;
        if (!fresh.empty()) {
            auto model = PuzzleModel::FromLayout(levels[i], SlotsAt(level));
            ASSERT_TRUE(model);
            uint64_t rng = 1;
            int wins = 0;
            constexpr int kTries = 200;
            for (int t = 0; t < kTries; ++t) wins += puzzle::SimulatedPlay(*model, true, rng) ? 1 : 0;
            // With 200 tries the bar is 170 wins; 169 gives 0.845 and fails.
            EXPECT_GE(static_cast<double>(wins) / kTries, kEasy)
                << "level " << level << " brings " << names << " in a level that is not easy";
        }
        // Merged only after the checks, and never reduced, so a mechanic that pauses for some
        // levels is not new when it returns.
        seen.colours = std::max(seen.colours, m.colours);
        seen.grey = seen.grey || m.grey;
        seen.obstacles = seen.obstacles || m.obstacles;
        seen.portals = seen.portals || m.portals;
        seen.fourLanes = seen.fourLanes || m.fourLanes;
        seen.fifthSlot = seen.fifthSlot || m.fifthSlot;
    }
}

TEST(LevelOrder, TheMaskGuideShowsWhereGreyBoxesFirstCome) {
    auto levels = ShippedLevels();
    int firstGrey = 0;
    for (size_t i = 0; i < levels.size() && !firstGrey; ++i)
        if (Of(levels[i], static_cast<int>(i) + 1).grey) firstGrey = static_cast<int>(i) + 1;
    int maskLevel = 0;
    for (auto& r : TableRows("guide"))
        if (r.size() >= 3 && r[2] == "Mask") maskLevel = std::stoi(r[1]);
    // Without this, no grey level and no Mask row would both leave 0 and pass as equal.
    EXPECT_GT(firstGrey, 0);
    EXPECT_EQ(firstGrey, maskLevel);
}

}  // namespace
