/*
 * Turns the listed layout files into one run of level numbers and keeps the layout of each level
 * that could be read. ParseJson loads all the files first and numbers the levels afterwards, in
 * list order, so that a broken file can still take up numbers. A bad entry costs only its own
 * level, whose number stays taken without a layout. Init needs the settings list for parsing, then
 * takes the current level and subscribes to its changes until Clear. Lookups go by level number
 * and give null where there is no layout.
 */
#include "Data/JsonMgr.h"

#include <algorithm>
#include <functional>

#include "Data/ContentProblem.h"
#include "Data/RefLevel.h"
#include "Data/TableText.h"
#include "Frame/CurrentLevel.h"
#include "Frame/Send.h"
#include "engine/Engine.h"
#include "engine/Log.h"

using engine::Log;

namespace {
// Reports a problem at the value of path in a JSON text.
void ReportAt(const std::string& file, std::string_view text, const engine::JsonPath& path, const std::string& message) {
    engine::TextPlace at = engine::JsonValuePlace(text, path);
    ContentProblem::Report({file, static_cast<int>(at.line), static_cast<int>(at.column), message});
}
}  // namespace

// The early returns hand back an object with an empty list and not null, so ParseJson can loop
// over it without a check.
std::shared_ptr<JsonScriptableObject> JsonScriptableObject::Load() {
    auto settings = std::make_shared<JsonScriptableObject>();
    settings->file = ContentProblem::FileOf(SETTING_RESOURCES_PATH, JsonMgr::kTextEndings);
    auto text = engine::Engine::Get().resources().LoadText(SETTING_RESOURCES_PATH);
    if (!text) {
        ContentProblem::Report({settings->file, 0, 0, "the list of layout files is missing"});
        return settings;
    }
    settings->text = text->text;
    nlohmann::json j;
    std::string error;
    engine::TextPlace at;
    if (!engine::ParseJsonText(text->text, j, error, at)) {
        ContentProblem::Report({settings->file, static_cast<int>(at.line), static_cast<int>(at.column),
                                "not JSON: " + error + "; no layout file is read"});
        return settings;
    }
    // Two forms are accepted: an object with the list under "JsonFilelist", or a bare array. For
    // the bare array listPath stays empty, so reported places fit either form.
    if (j.is_object() && j.contains("JsonFilelist")) {
        j = j["JsonFilelist"];
        settings->listPath = {engine::JsonStep::Key("JsonFilelist")};
    }
    if (!j.is_array()) {
        ReportAt(settings->file, settings->text, settings->listPath,
                 "the list of layout files must be an array of resource names; no layout file is read");
        return settings;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        if (j[i].is_string()) {
            settings->JsonFilelist.push_back(j[i].get<std::string>());
            continue;
        }
        auto path = settings->listPath;
        path.push_back(engine::JsonStep::Index(i));
        ReportAt(settings->file, settings->text, path, "a layout file's resource name must be a string; this entry is left out");
    }
    return settings;
}

std::shared_ptr<JsonScriptableObject> JsonMgr::jsonScriptableObject() {
    // Loaded at first use and then shared. After ReloadSettings, whoever still holds the earlier
    // pointer keeps the old list.
    if (!m_jsonScriptableObject) m_jsonScriptableObject = JsonScriptableObject::Load();
    return m_jsonScriptableObject;
}

void JsonMgr::Init() {
    JsonGO = &gameObject();
    auto& world = engine::Engine::Get().world();
    // The pairs carry the addresses of the two members, so one loop sets both. A child that does
    // not exist yet is created, which leaves neither pointer null.
    for (auto [name, slot] : {std::pair{"Animal", &animal}, std::pair{"Food", &food}}) {
        engine::GameObject* child = JsonGO->Find(name);
        if (!child) child = world.CreateObject(name, JsonGO);
        *slot = &child->transform();
    }
    ParseJson();
    // Stored before the subscription, so that OnLevelChange has a real level to compare with.
    Level = CurrentLevel();
    curLv = Level;
    levelSub_ = Send::Listen(SendType::OnLevelChange, this, &JsonMgr::OnLevelChange);
}

namespace {
// A layout file as read: its text and its list of levels, or nothing when it cannot be used.
struct ReadFile {
    std::string resource;
    std::string file;
    std::string text;
    nlohmann::json json;
    // Points into json of the same element, or to a shared empty array when the file has no
    // "o_list".
    const nlohmann::json* list = nullptr;  // "o_list" in json; null for a file that cannot be read
    std::function<void()> report;          // why it cannot be read, said at its turn in the list
};

// The last level of the level table (its fallback row aside): the number of levels the content has.
int LastTableLevel() {
    // Stays 0 for an empty table; ParseJson then sets no numbers aside for unread files.
    int last = 0;
    for (auto& [level, row] : RefLevel::cacheMap())
        if (level != RefLevel::kFallbackLevel) last = std::max(last, level);
    return last;
}
}  // namespace

void JsonMgr::ParseJson() {
    using engine::JsonStep;
    // Results of an earlier call are dropped first, so parsing again starts numbering from 1 with
    // empty tables.
    rootList.clear();
    levelDic.clear();
    levelSource.clear();
    lastLevel = 0;
    unreadFiles = 0;
    auto& resources = engine::Engine::Get().resources();
    auto settings = jsonScriptableObject();
    static const nlohmann::json kNoLevels = nlohmann::json::array();

    // Every file is read before any level is numbered: a file that cannot be read still holds its
    // levels, and how many it holds is known only from the others.
    std::vector<ReadFile> files(settings->JsonFilelist.size());
    int readLevels = 0;
    for (size_t f = 0; f < files.size(); ++f) {
        ReadFile& r = files[f];
        r.resource = settings->JsonFilelist[f];
        auto text = resources.LoadText(r.resource);
        if (!text) {
            auto path = settings->listPath;
            path.push_back(JsonStep::Index(f));
            // The report is stored, not made at once, so that messages come out in the order of
            // the list. Holding settings by shared pointer keeps its text alive until then.
            r.report = [settings, path, resource = r.resource] {
                ReportAt(settings->file, settings->text, path,
                         "the layout file " + tabletext::Quote(resource) + " is missing; its levels have no layout");
            };
            continue;
        }
        r.file = ContentProblem::FileOf(r.resource, kTextEndings);
        r.text = text->text;
        std::string error;
        engine::TextPlace at;
        if (!engine::ParseJsonText(r.text, r.json, error, at)) {
            r.report = [problem = ContentProblem{r.file, static_cast<int>(at.line), static_cast<int>(at.column),
                                                 "not JSON: " + error + "; the file's levels have no layout"}] {
                ContentProblem::Report(problem);
            };
            continue;
        }
        if (!r.json.is_object()) {
            r.report = [&r] {
                ReportAt(r.file, r.text, {}, "a layout file must be an object with an \"o_list\" of levels; the file's levels have no layout");
            };
            continue;
        }
        auto found = r.json.find("o_list");
        // An absent or null "o_list" counts as a file that was read and has no levels. It gets a
        // message later but is not counted in unreadFiles.
        const nlohmann::json* list = found == r.json.end() || found->is_null() ? &kNoLevels : &*found;
        if (!list->is_array()) {
            r.report = [&r] {
                ReportAt(r.file, r.text, {JsonStep::Key("o_list")}, "\"o_list\" must be an array of levels; the file's levels have no layout");
            };
            continue;
        }
        r.list = list;
        readLevels += static_cast<int>(list->size());
    }
    // The levels the level table has beyond those of the files read belong to the first file that
    // could not be read (with several such files, only the numbers after the last of them are sure).
    int unreadLevels = std::max(0, LastTableLevel() - readLevels);

    int n = 1;
    for (ReadFile& r : files) {
        if (!r.list) {
            if (r.report) r.report();
            ++unreadFiles;
            if (unreadLevels > 0) {
                engine::Log::Info("JsonMgr: levels " + std::to_string(n) + " to " + std::to_string(n + unreadLevels - 1) +
                                  " are those of " + tabletext::Quote(r.resource) + ", which could not be read");
                n += unreadLevels;
                // Used up by the first unreadable file; a second one takes no numbers.
                unreadLevels = 0;
            }
            continue;
        }
        const std::string& resource = r.resource;
        const std::string& file = r.file;
        const nlohmann::json& j = r.json;
        const nlohmann::json* list = r.list;
        Root root;
        try {
            if (auto t = j.find("o_tutorial_levels"); t != j.end() && t->is_array())
                for (auto& name : *t)
                    if (name.is_string()) root.o_tutorial_levels.push_back(name.get<std::string>());
        } catch (const nlohmann::json::exception&) {
        }
        if (list->empty()) ReportAt(file, r.text, {JsonStep::Key("o_list")}, "the file has no levels in \"o_list\"");
        // n moves on for every entry, also when the body continues early, so a bad entry does not
        // shift the levels after it.
        for (size_t i = 0; i < list->size(); ++i, ++n) {
            const engine::JsonPath entry = {JsonStep::Key("o_list"), JsonStep::Index(i)};
            o_List item;
            try {
                from_json((*list)[i], item);
            } catch (const LayoutValueError& e) {
                engine::JsonPath path = entry;
                // The error's path starts at the entry, so the entry's own path goes in front,
                // giving for example o_list, 3, level, o_levels, 0, bx.
                path.insert(path.end(), e.path.begin(), e.path.end());
                ReportAt(file, r.text, path,
                         engine::JsonPathText(path) + " " + e.what() + "; level " + std::to_string(n) + " has no layout");
                // An empty item keeps positions in o_list equal to the entries of the file.
                root.o_list.push_back({});
                continue;
            } catch (const nlohmann::json::exception& e) {
                // The library's own exceptions carry no path of this kind, so the message points
                // at the whole entry.
                ReportAt(file, r.text, entry,
                         engine::JsonMessage(e.what()) + "; level " + std::to_string(n) + " has no layout");
                root.o_list.push_back({});
                continue;
            }
            if (item.level.o_levels.empty()) {
                ReportAt(file, r.text, {JsonStep::Key("o_list"), JsonStep::Index(i), JsonStep::Key("level"), JsonStep::Key("o_levels")},
                         "entry " + std::to_string(i) + " has no element in \"o_levels\"; level " + std::to_string(n) +
                             " has no layout");
            } else {
                // Only the first element of "o_levels" becomes the level's layout. It is copied
                // here, before item is moved into the root below.
                levelDic[n] = item.level.o_levels.front();
                levelSource[n] = {resource, i};
            }
            root.o_list.push_back(std::move(item));
        }
        // Unreadable files add no root, so an index into rootList is not an index into the file
        // list.
        rootList.push_back(std::move(root));
    }
    // n is one past the last number given, so this is 0 when no level was numbered.
    lastLevel = n - 1;
}

void JsonMgr::OnLevelChange(const Payload&) {
    // The payload is ignored and the level is asked for again; a message without a real change
    // does nothing.
    int level = CurrentLevel();
    if (Level != level) {
        Level = level;
        curLv = level;
    }
}

// The pointer leads into levelDic and is valid only until ParseJson clears the map.
const o_Levels* JsonMgr::LayoutOf(int level) const {
    auto it = levelDic.find(level);
    return it == levelDic.end() ? nullptr : &it->second;
}

// Asks for the current level directly instead of using Level, so the answer does not depend on the
// change message having arrived.
const o_Levels* JsonMgr::GetCurLevelDic() const { return LayoutOf(CurrentLevel()); }

void JsonMgr::Clear() {
    levelSub_.Reset();
}
