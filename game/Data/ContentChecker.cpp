#include "Data/ContentChecker.h"

#include <map>
#include <regex>
#include <set>

#include "Data/D2TableMgr.h"
#include "Data/JsonMgr.h"
#include "Data/RefBlock.h"
#include "Data/RefDataMgr.h"
#include "Data/RefGuide.h"
#include "Data/RefPark.h"
#include "Data/RefProp.h"
#include "Frame/LocalAssetMgr.h"
#include "engine/Log.h"

namespace fs = std::filesystem;
using engine::ScopedLogCapture;

std::string ContentProblem::ToString() const {
    std::string s = file;
    if (line > 0) s += ":" + std::to_string(line);
    if (line > 0 && column > 0) s += ":" + std::to_string(column);
    return s + ": " + message;
}

namespace {

std::string RelativeFile(engine::Engine& engine, const std::string& resource, const std::vector<std::string>& endings) {
    fs::path file = engine.resources().Resolve(resource, endings);
    if (file.empty()) return resource;
    for (auto& root : engine.resources().Roots()) {
        std::error_code ec;
        auto rel = fs::relative(file, root, ec);
        if (!ec && !rel.empty() && rel.native().rfind("..", 0) != 0) return rel.string();
    }
    return file.string();
}

// The editor's line number of each line the parser counts (it drops zero-length lines first).
std::vector<int> EditorLines(const std::string& text) {
    std::vector<int> lines;
    int editor = 1;
    size_t start = 0;
    for (;;) {
        size_t nl = text.find('\n', start);
        size_t len = (nl == std::string::npos ? text.size() : nl) - start;
        if (len > 0) lines.push_back(editor);
        if (nl == std::string::npos) break;
        start = nl + 1;
        ++editor;
    }
    return lines;
}

void CheckTable(engine::Engine& engine, const RefDataMgr::Table& table, std::vector<ContentProblem>& out) {
    const std::string resource = std::string("refdata/") + table.name;
    const std::string file = RelativeFile(engine, resource, {".tsv", ".txt", ".json", ".csv"});
    auto text = engine.resources().LoadText(resource);
    if (!text) {
        out.push_back({file, 0, 0, "the table is missing"});
        return;
    }
    auto editor = EditorLines(text->text);
    auto editorLine = [&](int parserLine) {
        return parserLine >= 1 && parserLine <= static_cast<int>(editor.size()) ? editor[static_cast<size_t>(parserLine - 1)] : 0;
    };
    std::vector<int> rowLines;
    std::vector<std::string> fields;
    TableInfo info;
    {
        ScopedLogCapture log;
        info = D2TableMgr::LoadTableByText(table.name, text->text, 2, 3, &rowLines, &fields);
        static const std::regex lineNo("(?:行:|line:|fieldLine: )(\\d+)");
        for (auto& l : log.Lines()) {
            if (l.level < engine::LogLevel::Warning) continue;
            std::smatch m;
            int line = std::regex_search(l.text, m, lineNo) ? editorLine(std::stoi(m[1])) : 0;
            int column = l.text.find("repeated key") != std::string::npos ? 1 : 0;
            out.push_back({file, line, column, l.text});
        }
    }
    // The second pass, row by row, so that every message is tied to its row.
    static const std::regex columnName("第\\d+行第(.+)列数据填写错误|字段名(.+):填写错误");
    size_t index = 0;
    for (auto& [key, row] : info) {
        int line = editorLine(rowLines[index]);
        ++index;
        ScopedLogCapture log;
        std::string failure;
        try {
            table.checkRow(row, static_cast<int>(index) + 2);
        } catch (const std::exception& e) {
            failure = e.what();
        }
        std::string message;
        int column = 0;
        for (auto& l : log.Lines()) {
            if (l.level < engine::LogLevel::Warning) continue;
            if (!message.empty()) message += "; ";
            message += l.text;
            std::smatch m;
            if (column == 0 && std::regex_search(l.text, m, columnName)) {
                std::string name = m[1].matched ? m[1].str() : m[2].str();
                for (size_t f = 0; f < fields.size(); ++f)
                    if (fields[f] == name) column = static_cast<int>(f) + 1;
            }
        }
        if (!failure.empty()) message += (message.empty() ? "" : "; ") + std::string("the row is dropped: ") + failure;
        if (!message.empty()) out.push_back({file, line, column, message});
    }
}

int CellCode(int v) { return v; }

void CheckLayouts(engine::Engine& engine, std::vector<ContentProblem>& out) {
    const std::string settingsFile = RelativeFile(engine, JsonScriptableObject::SETTING_RESOURCES_PATH, {".json", ".txt"});
    JsonMgr* json = JsonMgr::Instance();
    {
        ScopedLogCapture log;
        json->ParseJson();
        for (auto& l : log.Lines()) {
            if (l.level < engine::LogLevel::Warning) continue;
            // "layout file Json/Levels_01 ..." names its resource.
            std::smatch m;
            static const std::regex res("layout file ([^\\s:;]+)");
            std::string file = std::regex_search(l.text, m, res) ? RelativeFile(engine, m[1], {".json", ".txt"}) : settingsFile;
            static const std::regex at("at line (\\d+), column (\\d+)");
            int line = 0, column = 0;
            if (std::regex_search(l.text, m, at)) {
                line = std::stoi(m[1]);
                column = std::stoi(m[2]);
            }
            out.push_back({file, line, column, l.text});
        }
    }
    for (auto& [level, layout] : json->levelDic) {
        const std::string& source = json->levelSource[level];
        std::string resource = source.substr(0, source.find(' '));
        std::string file = RelativeFile(engine, resource, {".json", ".txt"});
        std::string where = "level " + std::to_string(level) + " (" + source.substr(source.find(' ') + 1) + "): ";
        auto report = [&](const std::string& msg) { out.push_back({file, 0, 0, where + msg}); };

        const int cells = static_cast<int>(layout.b_t.size());
        if (layout.bx < 1) {
            report("\"bx\" is " + std::to_string(layout.bx) + ", below 1");
            continue;
        }
        if (cells == 0) {
            report("\"b_t\" is empty");
            continue;
        }
        if (cells % layout.bx != 0)
            report("\"b_t\" has " + std::to_string(cells) + " cells, not a multiple of bx = " + std::to_string(layout.bx));
        std::map<int, int> animals, food;
        int portals = 0;
        bool seenAnimal = false, emptyBeforeAnimals = false;
        for (int i = 0; i < cells; ++i) {
            int v = CellCode(layout.b_t[static_cast<size_t>(i)]);
            if (v == 1 || v == 2 || v < 0 || v > 11) {
                report("cell " + std::to_string(i) + " has the code " + std::to_string(v) + ", which is not a cell");
            } else if (v >= 5) {
                ++animals[(v - 5) % 7];
                seenAnimal = true;
            } else if (v == 4) {
                if (portals < static_cast<int>(layout.o_tubes.size()) &&
                    !layout.o_tubes[static_cast<size_t>(portals)].tube_colors.empty())
                    seenAnimal = true;
                ++portals;
            } else if (v == 0 && !seenAnimal) {
                emptyBeforeAnimals = true;
            }
        }
        if (emptyBeforeAnimals)
            report("an empty cell comes before every animal in row order, so the level would be won while it is built");
        if (static_cast<int>(layout.o_tubes.size()) < portals)
            report(std::to_string(portals) + " portal cells but only " + std::to_string(layout.o_tubes.size()) + " tubes");
        for (size_t t = 0; t < layout.o_tubes.size(); ++t)
            for (int c : layout.o_tubes[t].tube_colors) {
                if (c < 4 || c > 10)
                    report("tube " + std::to_string(t) + " has the colour code " + std::to_string(c) + ", outside 4 to 10");
                else if (static_cast<int>(t) < portals)
                    ++animals[(c - 4) % 7];
            }
        if (!layout.b_o.empty() && layout.b_o.size() != layout.b_t.size())
            report("\"b_o\" has " + std::to_string(layout.b_o.size()) + " entries for " + std::to_string(cells) + " cells");
        const int lanes = layout.Lanes();
        if (lanes < 1)
            report("\"t_c\" is empty: no food lanes");
        else if (layout.t_t.size() % static_cast<size_t>(lanes) != 0)
            report("\"t_t\" has " + std::to_string(layout.t_t.size()) + " items, not whole rows of " + std::to_string(lanes) + " lanes");
        for (size_t i = 0; i < layout.t_t.size(); ++i) {
            int v = layout.t_t[i];
            if (v < 5 || v > 11)
                report("food item " + std::to_string(i) + " has the colour code " + std::to_string(v) + ", outside 5 to 11");
            else
                ++food[(v - 5) % 7];
        }
        for (int c = 0; c < 7; ++c)
            if (food[c] != 3 * animals[c])
                report("colour " + std::to_string(c) + ": " + std::to_string(food[c]) + " food items for " +
                       std::to_string(animals[c]) + " animals (three each)");
        if (cells % layout.bx == 0 && lanes > 0) {
            std::string shape = std::to_string(layout.bx) + "x" + std::to_string(cells / layout.bx) + "_" + std::to_string(lanes);
            if (!engine.resources().LoadTemplate("Prefab/Floor/" + shape))
                report("no floor template Prefab/Floor/" + shape + " for this shape");
        }
    }
}

}  // namespace

std::vector<ContentProblem> ContentChecker::Check(engine::Engine& engine) {
    std::vector<ContentProblem> out;
    for (auto& table : RefDataMgr::Tables()) CheckTable(engine, table, out);
    {
        // Fill the records for the checks across tables; their messages were reported above.
        ScopedLogCapture quiet;
        RefDataMgr::Instance().InitBasic();
        RefDataMgr::Instance().InitExtra();
    }
    for (auto& [type, name] : EnumInfo<PropType>::entries)
        if (!RefProp::ForType(type))
            out.push_back({RelativeFile(engine, "refdata/prop", {".tsv", ".txt"}), 0, 0,
                           "no row for the booster " + std::string(name)});
    for (auto& [index, park] : RefPark::cacheMap())
        if (park->VisitCount < 1)
            out.push_back({RelativeFile(engine, "refdata/park", {".tsv", ".txt"}), 0, 0,
                           "building " + std::to_string(index) + " has VisitCount " + std::to_string(park->VisitCount) +
                               ", below 1"});
    // The slots of the world template, when there is one, each need a row.
    if (auto world = engine.resources().LoadTemplate("Prefab/World/World")) {
        size_t slots = 0;
        std::function<void(const nlohmann::json&)> find = [&](const nlohmann::json& node) {
            if (node.value("name", std::string{}) == "WaitBottom" && node.contains("children"))
                slots = node["children"].size();
            if (node.contains("children"))
                for (auto& c : node["children"]) find(c);
        };
        find(world->root());
        if (RefBlock::cacheMap().size() < slots)
            out.push_back({RelativeFile(engine, "refdata/block", {".tsv", ".txt"}), 0, 0,
                           std::to_string(RefBlock::cacheMap().size()) + " slot rows for " + std::to_string(slots) +
                               " slots of the world"});
    }
    CheckLayouts(engine, out);
    auto* json = JsonMgr::Current();
    for (auto& [id, guide] : RefGuide::cacheMap())
        if (!json || !json->LayoutOf(guide->Level))
            out.push_back({RelativeFile(engine, "refdata/guide", {".tsv", ".txt"}), 0, 0,
                           "guide " + std::to_string(id) + " is shown at level " + std::to_string(guide->Level) +
                               ", which has no layout"});
    return out;
}
