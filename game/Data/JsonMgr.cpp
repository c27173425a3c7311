#include "Data/JsonMgr.h"

#include "Frame/CurrentLevel.h"
#include "Frame/Send.h"
#include "engine/Engine.h"
#include "engine/Log.h"

using engine::Log;

std::shared_ptr<JsonScriptableObject> JsonScriptableObject::Load() {
    auto settings = std::make_shared<JsonScriptableObject>();
    auto text = engine::Engine::Get().resources().LoadText(SETTING_RESOURCES_PATH);
    if (!text) {
        Log::Error(std::string("Failed to load the level list ") + SETTING_RESOURCES_PATH);
        return settings;
    }
    try {
        auto j = nlohmann::json::parse(text->text);
        if (j.is_object() && j.contains("JsonFilelist")) j = j["JsonFilelist"];
        settings->JsonFilelist = j.get<std::vector<std::string>>();
    } catch (const std::exception& e) {
        Log::Error(std::string(SETTING_RESOURCES_PATH) + ": not a list of layout files: " + e.what());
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
    if (!registered_) Send::RegisterMsg(SendType::OnLevelChange, {this, &JsonMgr::OnLevelChange});
    registered_ = true;
}

void JsonMgr::ParseJson() {
    rootList.clear();
    levelDic.clear();
    levelSource.clear();
    auto& resources = engine::Engine::Get().resources();
    int n = 1;
    for (auto& file : jsonScriptableObject()->JsonFilelist) {
        auto text = resources.LoadText(file);
        if (!text) {
            Log::Error("layout file " + file + " is missing; its levels have no layout");
            continue;
        }
        Root root;
        try {
            root = nlohmann::json::parse(text->text).get<Root>();
        } catch (const std::exception& e) {
            Log::Error("layout file " + file + " is not a layout file (" + e.what() + "); its levels have no layout");
            continue;
        }
        if (root.o_list.empty()) Log::Error("layout file " + file + " has no levels in \"o_list\"");
        for (size_t i = 0; i < root.o_list.size(); ++i, ++n) {
            auto& levels = root.o_list[i].level.o_levels;
            if (levels.empty()) {
                Log::Error("layout file " + file + ": entry " + std::to_string(i) +
                           " has no element in \"o_levels\"; level " + std::to_string(n) + " has no layout");
                continue;
            }
            levelDic[n] = levels.front();
            levelSource[n] = file + " entry " + std::to_string(i);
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
    if (registered_) Send::UnregisterMsg(SendType::OnLevelChange, {this, &JsonMgr::OnLevelChange});
    registered_ = false;
}
