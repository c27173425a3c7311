/*
 * Loads the tables, layouts, park and resource files of the content and returns a list of
 * problems, each with its file and, where it can be found, its line and column. Check runs the
 * parts in order and hands them one list and one ResourceFaults, which turns the faults the
 * resource store reports into entries of that list. When a load returns nothing, MoveTo tells the
 * cases apart: with a fault the file is there but bad and already listed, without one it is
 * missing or of another kind. The guides come after the layouts because they are checked against
 * them.
 */
#include "Data/ContentChecker.h"

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <glm/glm.hpp>
#include <optional>
#include <functional>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>

#include "Data/D2TableMgr.h"
#include "Data/GetStringMgr.h"
#include "Frame/ContentNeeds.h"
#include "Frame/EnumInfo.h"
#include "Data/JsonMgr.h"
#include "Data/RefBlock.h"
#include "Data/RefDataMgr.h"
#include "Data/RefFloor.h"
#include "Data/RefGuide.h"
#include "Data/RefPark.h"
#include "Data/RefProp.h"
#include "engine/Log.h"
#include "engine/Singletons.h"
#include "engine/TextRaster.h"

using engine::JsonPath;
using engine::JsonStep;
using engine::ScopedLogCapture;

namespace {

const std::vector<std::string>& TableEndings() { return RefDataMgr::kTableEndings; }

// The place of a record's cell, found again in its table's text (the record's line counts the rows
// of the first pass from 3).
ContentProblem AtCell(engine::Engine& engine, const std::string& table, int line, const std::string& field,
                      std::string message) {
    const std::string resource = "refdata/" + table;
    ContentProblem p{ContentProblem::FileOf(resource, TableEndings()), 0, 0, std::move(message)};
    auto text = engine.resources().LoadText(resource);
    if (!text) return p;
    // The first read has already reported this table's problems, so what the second read logs or
    // reports is caught here and dropped.
    ScopedLogCapture quiet;
    ContentProblemCollector swallowed;
    TableInfo info = D2TableMgr::LoadTableByText(table, text->text, 2, 3);
    if (line < 3 || static_cast<size_t>(line - 3) >= info.source.rows.size()) return p;
    const TableSource::Row& row = info.source.rows[static_cast<size_t>(line - 3)];
    p.line = row.line;
    // Column 1 stands when the row is too short or the table has no such field. Should a field
    // name occur twice, the last one wins.
    p.column = 1;
    for (size_t f = 0; f < info.source.fields.size() && f < row.columns.size(); ++f)
        if (info.source.fields[f] == field) p.column = row.columns[f];
    return p;
}

// The faults the resource store logs while alive, kept as problems (each once).
class ResourceFaults {
public:
    // The store is given the address of faults_, so the object must stay where it is: copying is
    // deleted, and the destructor withdraws the address before the vector goes. The engine must
    // outlive it.
    explicit ResourceFaults(engine::Engine& engine) : engine_(engine) { engine.resources().CollectFaults(&faults_); }
    ~ResourceFaults() { engine_.resources().CollectFaults(nullptr); }
    ResourceFaults(const ResourceFaults&) = delete;
    ResourceFaults& operator=(const ResourceFaults&) = delete;
    // Moves the faults gathered so far into out; false when there were none.
    bool MoveTo(std::vector<ContentProblem>& out) {
        // The answer is taken before duplicates are dropped. Callers read true as "this load
        // failed and its fault is listed", so a fault seen before must still count.
        bool any = !faults_.empty();
        for (auto& f : faults_) {
            ContentProblem p{f.file, static_cast<int>(f.line), static_cast<int>(f.column), f.message};
            // Several checks can load the same file: a floor template is asked for by its table
            // row, by a layout and by the walk over all files. A fault with the same place and
            // message is kept once.
            bool seen = false;
            for (auto& q : out)
                seen = seen || (q.file == p.file && q.line == p.line && q.column == p.column && q.message == p.message);
            if (!seen) out.push_back(std::move(p));
        }
        faults_.clear();
        return any;
    }

private:
    engine::Engine& engine_;
    std::vector<engine::Resources::FileFault> faults_;
};

// Every sprite of an atlas drawn from a page names a page that is there, its picture a file, and a
// drawing the page has.
void CheckAtlasPages(engine::Resources& resources, const engine::SpriteAtlas& atlas, const std::string& file,
                     std::vector<ContentProblem>& out) {
    for (const auto& sprite : atlas.sprites) {
        if (sprite.page.empty()) continue;
        ScopedLogCapture quiet;
        auto page = resources.LoadSpritePage(sprite.page);
        std::error_code ec;
        // The tests build on each other: the page must load before its picture or its cells can be
        // looked at, so a sprite gives at most one problem.
        if (!page)
            out.push_back({file, 0, 0, "sprite \"" + sprite.name + "\": the atlas page " + sprite.page + " is missing"});
        else if (!std::filesystem::is_regular_file(page->image, ec))
            out.push_back({file, 0, 0, "sprite \"" + sprite.name + "\": the picture " + page->image.string() + " of " +
                                           sprite.page + " is missing"});
        else if (!page->cells.count(sprite.cell))
            out.push_back({file, 0, 0, "sprite \"" + sprite.name + "\": the atlas page " + sprite.page + " has no drawing \"" +
                                           sprite.cell + "\""});
    }
}

// Every template, scene, material and atlas file of the content (the layouts and the publisher's
// settings have their own readers), loaded as the game loads it.
void CheckResourceFiles(engine::Engine& engine, ResourceFaults& faults, std::vector<ContentProblem>& out) {
    namespace fs = std::filesystem;
    auto& resources = engine.resources();
    // A name met under an earlier root is skipped under later ones: resources are loaded by name,
    // not by root, so a second load would only ask for the same one again.
    std::set<std::string> seen;
    for (auto& root : resources.Roots()) {
        std::error_code ec;
        std::set<std::string> found;  // in name order, whatever order the folder lists them in
        fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
        for (; !ec && it != end; it.increment(ec)) {
            if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
            fs::path rel = fs::relative(it->path(), root, ec);
            if (ec) break;
            const std::string top = rel.begin()->string();
            if (top == "Json" || top == "SDKBundle") continue;
            // The resource name is the path below the root without its ending:
            // Prefab/Floor/spring.json becomes Prefab/Floor/spring. generic_string gives forward
            // slashes on every platform.
            found.insert((rel.parent_path() / rel.stem()).generic_string());
        }
        for (auto& resource : found) {
            if (!engine::Resources::IsSafePath(resource) || !seen.insert(resource).second) continue;
            ScopedLogCapture quiet;
            // The file's kind is found by trying the loaders in turn. One that returns nothing and
            // leaves no fault means another kind, so the next is tried; a result or a fault ends
            // the search, and the fault is then already in out.
            if (resources.LoadTemplate(resource) || faults.MoveTo(out)) continue;
            if (resources.LoadScene(resource) || faults.MoveTo(out)) continue;
            if (resources.LoadMaterial(resource) || faults.MoveTo(out)) {
                faults.MoveTo(out);  // a material kept with a fault
                continue;
            }
            if (auto atlas = resources.LoadAtlas(resource); atlas || faults.MoveTo(out)) {
                // MoveTo in the condition runs only when the load returned nothing, so a loaded
                // atlas may still have faults waiting. They are collected here, before the next
                // file is tried, which would otherwise be taken for the faulty one.
                faults.MoveTo(out);
                if (atlas) CheckAtlasPages(resources, *atlas, resources.DisplayName(resources.Resolve(resource, {".json"})), out);
                continue;
            }
            if (resources.LoadSpritePage(resource) || faults.MoveTo(out)) {
                faults.MoveTo(out);
                continue;
            }
            out.push_back({resources.DisplayName(resources.Resolve(resource, {".json"})), 0, 0,
                           "not a template, scene, material, atlas or page: its \"kind\" is missing or unknown"});
        }
    }
}

// Parses the layouts, then checks each one's sizes, codes and counts. The parsed layouts stay in
// JsonMgr, where Check looks up the guides' levels. A bad width or an empty board ends that
// level's check; other problems are gathered side by side, so one run can name several.
void CheckLayouts(engine::Engine& engine, ResourceFaults& faults, std::vector<ContentProblem>& out) {
    JsonMgr* json = JsonMgr::Instance();
    {
        ContentProblemCollector collect;
        ScopedLogCapture quiet;
        JsonMgr::ReloadSettings();
        json->ParseJson();
        out.insert(out.end(), collect.problems.begin(), collect.problems.end());
    }
    for (auto& [level, layout] : json->levelDic) {
        const LayoutSource& source = json->levelSource[level];
        const std::string file = ContentProblem::FileOf(source.resource, JsonMgr::kTextEndings);
        auto asset = engine.resources().LoadText(source.resource);
        const std::string text = asset ? asset->text : std::string{};
        // A layout sits at o_list[entry].level.o_levels[0]. report adds the member and the index
        // to this path, so board cell 12 is looked up at b_t[12] below it.
        const JsonPath at = {JsonStep::Key("o_list"), JsonStep::Index(source.entry), JsonStep::Key("level"),
                             JsonStep::Key("o_levels"), JsonStep::Index(0)};
        const std::string where = "level " + std::to_string(level) + ": ";
        // A problem at a member of the layout (and an element of it, when index is given).
        auto report = [&](const std::string& member, std::optional<size_t> index, const std::string& msg) {
            JsonPath path = at;
            if (!member.empty()) path.push_back(JsonStep::Key(member));
            if (index) path.push_back(JsonStep::Index(*index));
            engine::TextPlace place = engine::JsonValuePlace(text, path);
            out.push_back({file, static_cast<int>(place.line), static_cast<int>(place.column), where + msg});
        };

        const int cells = static_cast<int>(layout.b_t.size());
        // The checks below divide by bx or walk the cells, so a width below 1 or an empty board
        // ends this level here.
        if (layout.bx < 1) {
            report("bx", std::nullopt, "\"bx\" is " + std::to_string(layout.bx) + ", below 1");
            continue;
        }
        if (cells == 0) {
            report("b_t", std::nullopt, "\"b_t\" is empty");
            continue;
        }
        if (cells % layout.bx != 0)
            report("b_t", std::nullopt,
                   "\"b_t\" has " + std::to_string(cells) + " cells, not a multiple of bx = " + std::to_string(layout.bx));
        // Both counts are kept by colour 0 to 6, though the codes differ: board cells and food
        // items use 5 to 11, tube colours 4 to 10. Code 6 on the board and code 5 in a tube are
        // both colour 1.
        std::map<int, int> animals, food;
        int portals = 0;
        bool seenAnimal = false;
        std::optional<size_t> emptyBeforeAnimals;
        for (int i = 0; i < cells; ++i) {
            int v = layout.b_t[static_cast<size_t>(i)];
            // Accepted are 0 and 3 to 11. Code 3 is valid but adds to no count; the branches after
            // this one handle 5 and up, then 4, then 0.
            if (v == 1 || v == 2 || v < 0 || v > 11) {
                report("b_t", i, "cell " + std::to_string(i) + " has the code " + std::to_string(v) + ", which is not a cell");
            } else if (v >= 5) {
                ++animals[(v - 5) % 7];
                seenAnimal = true;
            } else if (v == 4) {
                // Portals take the tubes in row order: the third cell of code 4 belongs to
                // o_tubes[2]. A tube with colours brings animals, so its portal counts as an
                // animal already seen; a portal with no tube or an empty one does not.
                if (portals < static_cast<int>(layout.o_tubes.size()) &&
                    !layout.o_tubes[static_cast<size_t>(portals)].tube_colors.empty())
                    seenAnimal = true;
                ++portals;
            } else if (v == 0 && !seenAnimal && !emptyBeforeAnimals) {
                // Only the first such cell is kept: a board that starts 0, 5 gives index 0, while
                // 5, 0 gives none.
                emptyBeforeAnimals = static_cast<size_t>(i);
            }
        }
        if (emptyBeforeAnimals)
            report("b_t", emptyBeforeAnimals,
                   "an empty cell comes before every animal in row order, so the level would be won while it is built");
        if (static_cast<int>(layout.o_tubes.size()) < portals)
            report("o_tubes", std::nullopt,
                   std::to_string(portals) + " portal cells but only " + std::to_string(layout.o_tubes.size()) + " tubes");
        // A tube beyond the number of portals is spare: its codes are checked, but it may be
        // empty, and its animals are left out of the count because no portal stands for it.
        for (size_t t = 0; t < layout.o_tubes.size(); ++t) {
            if (static_cast<int>(t) < portals && layout.o_tubes[t].tube_colors.empty())
                report("o_tubes", t, "tube " + std::to_string(t) + " has no \"tube_colors\": its portal releases nothing");
            for (size_t k = 0; k < layout.o_tubes[t].tube_colors.size(); ++k) {
                int c = layout.o_tubes[t].tube_colors[k];
                if (c < 4 || c > 10) {
                    // report reaches one index below a member, and this place lies deeper, so its
                    // path is built here: o_tubes[t].tube_colors[k].
                    JsonPath path = at;
                    path.insert(path.end(), {JsonStep::Key("o_tubes"), JsonStep::Index(t), JsonStep::Key("tube_colors"),
                                             JsonStep::Index(k)});
                    engine::TextPlace place = engine::JsonValuePlace(text, path);
                    out.push_back({file, static_cast<int>(place.line), static_cast<int>(place.column),
                                   where + "tube " + std::to_string(t) + " has the colour code " + std::to_string(c) +
                                       ", outside 4 to 10"});
                } else if (static_cast<int>(t) < portals) {
                    ++animals[(c - 4) % 7];
                }
            }
        }
        if (!layout.b_o.empty() && layout.b_o.size() != layout.b_t.size())
            report("b_o", std::nullopt,
                   "\"b_o\" has " + std::to_string(layout.b_o.size()) + " entries for " + std::to_string(cells) + " cells");
        const int lanes = layout.Lanes();
        // The row test would divide by zero without lanes, so it is tried only when there is at
        // least one. With 4 lanes, 30 items fail, as 30 % 4 is 2.
        if (lanes < 1)
            report("t_c", std::nullopt, "\"t_c\" is empty: no food lanes");
        else if (layout.t_t.size() % static_cast<size_t>(lanes) != 0)
            report("t_t", std::nullopt,
                   "\"t_t\" has " + std::to_string(layout.t_t.size()) + " items, not whole rows of " +
                       std::to_string(lanes) + " lanes");
        for (size_t i = 0; i < layout.t_t.size(); ++i) {
            int v = layout.t_t[i];
            // An item with a bad code is not counted, so it can also show in the colour totals
            // below as a missing item.
            if (v < 5 || v > 11)
                report("t_t", i, "food item " + std::to_string(i) + " has the colour code " + std::to_string(v) + ", outside 5 to 11");
            else
                ++food[(v - 5) % 7];
        }
        // Each animal takes three food items, so two animals of a colour ask for exactly six. A
        // colour absent from both maps reads as zero on each side and agrees.
        for (int c = 0; c < 7; ++c)
            if (food[c] != 3 * animals[c])
                report("t_t", std::nullopt,
                       "colour " + std::to_string(c) + ": " + std::to_string(food[c]) + " food items for " +
                           std::to_string(animals[c]) + " animals (three each)");
        // The floor is named by columns, rows and lanes: bx 5 with 30 cells and 4 lanes gives
        // 5x6_4. A board with an incomplete last row has no such name, and its size is reported
        // above.
        if (cells % layout.bx == 0 && lanes > 0) {
            std::string shape = std::to_string(layout.bx) + "x" + std::to_string(cells / layout.bx) + "_" + std::to_string(lanes);
            ScopedLogCapture quiet;
            // A template that fails with a fault is listed by MoveTo under its own file; the
            // layout is named only when the load fails without one.
            if (!engine.resources().LoadTemplate("Prefab/Floor/" + shape) && !faults.MoveTo(out))
                report("bx", std::nullopt, "no floor template Prefab/Floor/" + shape + " for this shape");
        }
    }
}

// Every template the game opens by name: those registered by the code that opens them (the
// windows), the animals and foods of every colour, a guide for every guide kind, and the pool's
// fixed pieces of the board. A missing one is found here, not when a player reaches it.
void CheckNamedTemplates(engine::Engine& engine, ResourceFaults& faults, std::vector<ContentProblem>& out) {
    std::vector<ContentNeeds::Need> needs = ContentNeeds::All();
    auto need = [&](const std::string& resource, const std::string& user) {
        needs.push_back({ContentNeeds::Kind::Template, resource, user});
    };
    // The two name maps are read right after this call and must be filled by then: from empty maps
    // no animal or food would be asked for.
    GetStringMgr::Instance().InitString();
    for (auto& [type, name] : GetStringMgr::Instance().animalNameDic)
        need("Prefab/Animal/" + name, "the animal of colour " + std::to_string(static_cast<int>(type)));
    for (auto& [type, name] : GetStringMgr::Instance().foodNameDic)
        need("Prefab/Food/" + name, "the food of colour " + std::to_string(static_cast<int>(type)));
    for (auto& [type, name] : EnumInfo<GuideAnimType>::entries)
        need("Prefab/Guide/" + std::string(name) + "Guide", "the " + std::string(name) + " guide");
    need("Prefab/World/World", "every level");
    for (const char* piece : {"Car/Car", "Car/Obstacle", "Car/Portal", "Car/GreyBox", "Car/SwitchIcon", "Car/HintIcon",
                              "Floor/spring", "Particle/FxFly"})
        need(std::string("Prefab/") + piece, "the board's pieces");
    // The face every text is drawn with (the others only serve the languages that need them).
    const auto& face = engine::TextRaster::FontChain().front();
    const char* given = std::getenv(face.env);
    // A non-empty environment variable replaces the built-in path; one set to an empty string
    // counts as unset.
    const std::string facePath = given && *given ? given : face.path;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(facePath, ec))
        out.push_back({facePath, 0, 0,
                       std::string("the text font is missing (Debian ") + face.package +
                           "); text falls back to another installed face"});
    std::set<std::string> seen;
    for (auto& n : needs) {
        // The kind is tested before the insert, so a need of another kind with the same name
        // cannot mark a template as done.
        if (n.kind != ContentNeeds::Kind::Template || !seen.insert(n.resource).second) continue;
        ScopedLogCapture quiet;
        if (engine.resources().LoadTemplate(n.resource) || faults.MoveTo(out)) continue;
        out.push_back({n.resource + ".json", 0, 0, "the template is missing; it is opened by name for " + n.user});
    }
}

}  // namespace

namespace {

// The park's templates: both exist; each building has a walk area, more walk points than walking
// animals (a "Horse" stays), and every walk point and animal stands on a walkable cell.
const nlohmann::json* Child(const nlohmann::json& node, const std::string& name, JsonPath& path) {
    // Looks at direct children only and takes the first with the name. The path grows only on
    // success, by "children" and the index, so after a nullptr it still points at the node that
    // was searched.
    auto children = node.find("children");
    if (children == node.end() || !children->is_array()) return nullptr;
    for (size_t i = 0; i < children->size(); ++i) {
        const auto& c = (*children)[i];
        if (c.is_object() && c.value("name", std::string()) == name) {
            path.push_back(JsonStep::Key("children"));
            path.push_back(JsonStep::Index(i));
            return &c;
        }
    }
    return nullptr;
}

// The walkable map of one building: each string is a row along z, each character a column along x,
// and '.' is walkable. ox and oz give the corner of row 0, column 0, and cell is the side of a
// square.
struct WalkGrid {
    float ox = 0, oz = 0, cell = 1;
    std::vector<std::string> map;
    bool Walkable(float x, float z) const {
        if (map.empty() || cell <= 0) return false;
        // floor, not a plain cast, keeps points just before the origin outside. With ox -2 and
        // cell 0.5, x -1.2 falls in column 1, while x -2.1 gives -0.2, which floor makes -1 and a
        // cast would make 0.
        int c = static_cast<int>(std::floor((x - ox) / cell)), r = static_cast<int>(std::floor((z - oz) / cell));
        if (r < 0 || r >= static_cast<int>(map.size()) || c < 0 || c >= static_cast<int>(map[static_cast<size_t>(r)].size()))
            return false;
        return map[static_cast<size_t>(r)][static_cast<size_t>(c)] == '.';
    }
};

// Takes the first ParkWalkArea component; nullopt means there is none. An origin or cell that is
// missing or of the wrong type keeps its default, 0, 0 and 1, and a missing map leaves a grid on
// which nothing is walkable.
std::optional<WalkGrid> GridOf(const nlohmann::json& area) {
    auto comps = area.find("components");
    if (comps == area.end() || !comps->is_array()) return std::nullopt;
    for (auto& c : *comps) {
        if (!c.is_object() || c.value("type", std::string()) != "ParkWalkArea") continue;
        WalkGrid g;
        auto o = c.find("origin");
        if (o != c.end() && o->is_array() && o->size() == 2 && (*o)[0].is_number() && (*o)[1].is_number()) {
            g.ox = (*o)[0].get<float>();
            g.oz = (*o)[1].get<float>();
        }
        if (auto cell = c.find("cell"); cell != c.end() && cell->is_number()) g.cell = cell->get<float>();
        if (auto m = c.find("map"); m != c.end() && m->is_array())
            for (auto& row : *m)
                if (row.is_string()) g.map.push_back(row.get<std::string>());
        return g;
    }
    return std::nullopt;
}

// The node's own position, not combined with its parents'. Without an array of three it is the
// zero point, and an element that is not a number counts as 0.
glm::vec3 PositionOf(const nlohmann::json& node) {
    auto p = node.find("position");
    if (p == node.end() || !p->is_array() || p->size() != 3) return glm::vec3(0.0f);
    glm::vec3 v(0.0f);
    for (int i = 0; i < 3; ++i)
        if ((*p)[static_cast<size_t>(i)].is_number()) v[i] = (*p)[static_cast<size_t>(i)].get<float>();
    return v;
}

void CheckPark(engine::Engine& engine, ResourceFaults& faults, std::vector<ContentProblem>& out) {
    for (const char* name : {"Prefab/Park/UnlockUI", "Prefab/Park/AnimalWorld"}) {
        if (engine.resources().LoadTemplate(name) || faults.MoveTo(out)) continue;
        out.push_back({ContentProblem::FileOf(name, JsonMgr::kTextEndings), 0, 0,
                       std::string("the park needs the template ") + name + ", which is missing"});
    }
    const std::string resource = "Prefab/Park/AnimalWorld";
    auto world = engine.resources().LoadTemplate(resource);
    auto asset = engine.resources().LoadText(resource);
    // A template that did not load is already in the list from the loop above.
    if (!world || !asset) return;
    const std::string file = ContentProblem::FileOf(resource, JsonMgr::kTextEndings);
    const std::string& text = asset->text;
    auto report = [&](const JsonPath& path, const std::string& msg) {
        engine::TextPlace place = engine::JsonValuePlace(text, path);
        out.push_back({file, static_cast<int>(place.line), static_cast<int>(place.column), msg});
    };
    JsonPath housesPath;
    const nlohmann::json* houses = Child(world->root(), "Houses", housesPath);
    if (!houses) {
        report({}, "the park has no \"Houses\": it has no building to show");
        return;
    }
    auto list = houses->find("children");
    const size_t count = list != houses->end() && list->is_array() ? list->size() : 0;
    for (size_t i = 0; i < count; ++i) {
        const auto& house = (*list)[i];
        JsonPath at = housesPath;
        at.push_back(JsonStep::Key("children"));
        at.push_back(JsonStep::Index(i));
        const std::string label = "building " + std::to_string(i + 1) + " (" + house.value("name", std::string("?")) + ")";
        // Child extends the path it is given, so each search gets its own copy.
        JsonPath areaPath = at, pointsPath = at, animalsPath = at;
        const nlohmann::json* area = Child(house, "WalkArea", areaPath);
        std::optional<WalkGrid> grid = area ? GridOf(*area) : std::nullopt;
        const nlohmann::json* points = Child(house, "WalkPoint", pointsPath);
        const nlohmann::json* animals = Child(house, "animalRoot", animalsPath);
        auto kids = [](const nlohmann::json* n) -> const nlohmann::json* {
            if (!n) return nullptr;
            auto c = n->find("children");
            return c != n->end() && c->is_array() ? &*c : nullptr;
        };
        int walking = 0;
        if (auto* a = kids(animals))
            for (size_t k = 0; k < a->size(); ++k) {
                const auto& animal = (*a)[k];
                if (animal.value("name", std::string()) != "Horse") ++walking;
                glm::vec3 p = PositionOf(animal);
                if (grid && !grid->Walkable(p.x, p.z)) {
                    JsonPath ap = animalsPath;
                    ap.push_back(JsonStep::Key("children"));
                    ap.push_back(JsonStep::Index(k));
                    report(ap, label + ": the animal " + animal.value("name", std::string("?")) +
                                   " stands outside the walkable area");
                }
            }
        const nlohmann::json* pointList = kids(points);
        const int pointCount = pointList ? static_cast<int>(pointList->size()) : 0;
        // Without a grid no position can be tested, so the missing area is reported once for the
        // building, and only when something walks there.
        if (walking > 0 && !grid) report(at, label + " has walking animals but no walk area (a \"WalkArea\" with a ParkWalkArea)");
        // Points must outnumber walkers by at least one: three walkers need four points. The place
        // given is the WalkPoint node, or the building when there is none.
        if (walking > 0 && pointCount <= walking)
            report(points ? pointsPath : at, label + " has " + std::to_string(pointCount) + " walk points for " +
                                                 std::to_string(walking) + " walking animals; it needs at least " +
                                                 std::to_string(walking + 1));
        if (pointList && grid)
            for (size_t k = 0; k < pointList->size(); ++k) {
                glm::vec3 p = PositionOf((*pointList)[k]);
                if (grid->Walkable(p.x, p.z)) continue;
                JsonPath pp = pointsPath;
                pp.push_back(JsonStep::Key("children"));
                pp.push_back(JsonStep::Index(k));
                report(pp, label + ": the walk point " + (*pointList)[k].value("name", std::string("?")) +
                               " lies outside the walkable area");
            }
    }
}

}  // namespace

std::vector<ContentProblem> ContentChecker::Check(engine::Engine& engine) {
    // The tables are read into a state of their own: only this content's rows are checked, and a
    // game that runs meanwhile keeps its own.
    engine::EnteredScope state;
    std::vector<ContentProblem> out;
    // Shared by the checks below, so that a fault met twice is listed once, and one left waiting
    // by a load that succeeded is still collected at the end.
    ResourceFaults faults(engine);
    {
        ContentProblemCollector collect;
        ScopedLogCapture quiet;
        for (auto& table : RefDataMgr::Tables()) {
            const std::string resource = std::string("refdata/") + table.name;
            // A missing table is reported and passed over while the others still load, so one run
            // names all the missing ones.
            if (!engine.resources().LoadText(resource)) {
                out.push_back({ContentProblem::FileOf(resource, TableEndings()), 0, 0, "the table is missing"});
                continue;
            }
            table.load(RefDataMgr::Instance());
        }
        out.insert(out.end(), collect.problems.begin(), collect.problems.end());
    }
    const std::string propFile = ContentProblem::FileOf("refdata/prop", TableEndings());
    for (auto& [type, name] : EnumInfo<PropType>::entries)
        if (!RefProp::ForType(type)) out.push_back({propFile, 0, 0, "no row for the booster " + std::string(name)});
    for (auto& [index, park] : RefPark::cacheMap())
        if (park->VisitCount < 1)
            out.push_back(AtCell(engine, "park", park->line, "VisitCount",
                                 "building " + std::to_string(index) + " has VisitCount " + std::to_string(park->VisitCount) +
                                     ", below 1"));
    for (auto& [index, floor] : RefFloor::cacheMap()) {
        ScopedLogCapture quiet;
        if (!engine.resources().LoadTemplate("Prefab/Floor/" + floor->Prefab) && !faults.MoveTo(out))
            out.push_back(AtCell(engine, "floor", floor->line, "Prefab",
                                 "floor " + std::to_string(index) + " names the template " + tabletext::Quote(floor->Prefab) +
                                     ", but there is no Prefab/Floor/" + floor->Prefab));
    }
    // The slots of the world template, when there is one, each need a row.
    if (auto world = engine.resources().LoadTemplate("Prefab/World/World")) {
        size_t slots = 0;
        // A std::function and not auto, because the lambda calls itself by name. It visits the
        // whole tree, and if several nodes with children are called WaitBottom, the last one
        // visited decides.
        std::function<void(const nlohmann::json&)> find = [&](const nlohmann::json& node) {
            if (!node.is_object()) return;
            auto name = node.find("name");
            auto children = node.find("children");
            bool hasChildren = children != node.end() && children->is_array();
            if (name != node.end() && name->is_string() && *name == "WaitBottom" && hasChildren) slots = children->size();
            if (hasChildren)
                for (auto& c : *children) find(c);
        };
        find(world->root());
        // More rows than slots are accepted; only too few are a problem. Without a WaitBottom
        // slots stays 0 and nothing is reported.
        if (RefBlock::cacheMap().size() < slots)
            out.push_back({ContentProblem::FileOf("refdata/block", TableEndings()), 0, 0,
                           std::to_string(RefBlock::cacheMap().size()) + " slot rows for " + std::to_string(slots) +
                               " slots of the world"});
    }
    CheckLayouts(engine, faults, out);
    CheckNamedTemplates(engine, faults, out);
    CheckPark(engine, faults, out);
    CheckResourceFiles(engine, faults, out);
    faults.MoveTo(out);
    // Read only after CheckLayouts has parsed the layouts. If Current gives nullptr, every guide
    // is reported as having no layout.
    auto* json = JsonMgr::Current();
    for (auto& [id, guide] : RefGuide::cacheMap())
        if (!json || !json->LayoutOf(guide->Level))
            out.push_back(AtCell(engine, "guide", guide->line, "Level",
                                 "guide " + std::to_string(id) + " is shown at level " + std::to_string(guide->Level) +
                                     ", which has no layout"));
    // Each file's problems together, in the order the files were first named, by line and column.
    std::map<std::string, size_t> firstSeen;
    // emplace leaves an existing key alone, so a file keeps the number of its first problem: the
    // first file gets 0, the next new one 1.
    for (auto& p : out) firstSeen.emplace(p.file, firstSeen.size());
    std::stable_sort(out.begin(), out.end(), [&](const ContentProblem& a, const ContentProblem& b) {
        return std::tuple(firstSeen[a.file], a.line, a.column) < std::tuple(firstSeen[b.file], b.line, b.column);
    });
    return out;
}
