#include "Data/JsonMgr.h"

#include "Data/ContentProblem.h"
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
    if (!m_jsonScriptableObject) m_jsonScriptableObject = JsonScriptableObject::Load();
    return m_jsonScriptableObject;
}

void JsonMgr::Init() {
    JsonGO = &gameObject();
    auto& world = engine::Engine::Get().world();
    for (auto [name, slot] : {std::pair{"Animal", &animal}, std::pair{"Food", &food}}) {
        engine::GameObject* child = JsonGO->Find(name);
        if (!child) child = world.CreateObject(name, JsonGO);
        *slot = &child->transform();
    }
    ParseJson();
    Level = CurrentLevel();
    curLv = Level;
    levelSub_ = Send::Listen(SendType::OnLevelChange, this, &JsonMgr::OnLevelChange);
}

void JsonMgr::ParseJson() {
    using engine::JsonStep;
    rootList.clear();
    levelDic.clear();
    levelSource.clear();
    auto& resources = engine::Engine::Get().resources();
    auto settings = jsonScriptableObject();
    int n = 1;
    for (size_t f = 0; f < settings->JsonFilelist.size(); ++f) {
        const std::string& resource = settings->JsonFilelist[f];
        auto text = resources.LoadText(resource);
        if (!text) {
            auto path = settings->listPath;
            path.push_back(JsonStep::Index(f));
            ReportAt(settings->file, settings->text, path,
                     "the layout file " + tabletext::Quote(resource) + " is missing; its levels have no layout");
            continue;
        }
        const std::string file = ContentProblem::FileOf(resource, kTextEndings);
        nlohmann::json j;
        std::string error;
        engine::TextPlace at;
        if (!engine::ParseJsonText(text->text, j, error, at)) {
            ContentProblem::Report({file, static_cast<int>(at.line), static_cast<int>(at.column),
                                    "not JSON: " + error + "; the file's levels have no layout"});
            continue;
        }
        Root root;
        if (!j.is_object()) {
            ReportAt(file, text->text, {}, "a layout file must be an object with an \"o_list\" of levels; the file's levels have no layout");
            continue;
        }
        static const nlohmann::json kNoLevels = nlohmann::json::array();
        auto found = j.find("o_list");
        const nlohmann::json* list = found == j.end() || found->is_null() ? &kNoLevels : &*found;
        if (!list->is_array()) {
            ReportAt(file, text->text, {JsonStep::Key("o_list")}, "\"o_list\" must be an array of levels; the file's levels have no layout");
            continue;
        }
        try {
            if (auto t = j.find("o_tutorial_levels"); t != j.end() && t->is_array())
                for (auto& name : *t)
                    if (name.is_string()) root.o_tutorial_levels.push_back(name.get<std::string>());
        } catch (const nlohmann::json::exception&) {
        }
        if (list->empty()) ReportAt(file, text->text, {JsonStep::Key("o_list")}, "the file has no levels in \"o_list\"");
        for (size_t i = 0; i < list->size(); ++i, ++n) {
            const engine::JsonPath entry = {JsonStep::Key("o_list"), JsonStep::Index(i)};
            o_List item;
            try {
                from_json((*list)[i], item);
            } catch (const LayoutValueError& e) {
                engine::JsonPath path = entry;
                path.insert(path.end(), e.path.begin(), e.path.end());
                ReportAt(file, text->text, path,
                         engine::JsonPathText(path) + " " + e.what() + "; level " + std::to_string(n) + " has no layout");
                root.o_list.push_back({});
                continue;
            } catch (const nlohmann::json::exception& e) {
                ReportAt(file, text->text, entry,
                         engine::JsonMessage(e.what()) + "; level " + std::to_string(n) + " has no layout");
                root.o_list.push_back({});
                continue;
            }
            if (item.level.o_levels.empty()) {
                ReportAt(file, text->text, {JsonStep::Key("o_list"), JsonStep::Index(i), JsonStep::Key("level"), JsonStep::Key("o_levels")},
                         "entry " + std::to_string(i) + " has no element in \"o_levels\"; level " + std::to_string(n) +
                             " has no layout");
            } else {
                levelDic[n] = item.level.o_levels.front();
                levelSource[n] = {resource, i};
            }
            root.o_list.push_back(std::move(item));
        }
        rootList.push_back(std::move(root));
    }
}

void JsonMgr::OnLevelChange(const Payload&) {
    int level = CurrentLevel();
    if (Level != level) {
        Level = level;
        curLv = level;
    }
}

const o_Levels* JsonMgr::LayoutOf(int level) const {
    auto it = levelDic.find(level);
    return it == levelDic.end() ? nullptr : &it->second;
}

const o_Levels* JsonMgr::GetCurLevelDic() const { return LayoutOf(CurrentLevel()); }

void JsonMgr::Clear() {
    levelSub_.Reset();
}
