#pragma once
// The level layouts: reads the layout files listed by the settings resource, numbers their levels
// across files and serves the current level's layout. Its object's children "Animal" and "Food"
// hold a level's animals and food.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Data/LevelLayout.h"
#include "Frame/Payload.h"
#include "Frame/Send.h"
#include "Frame/Singleton.h"
#include "engine/Singletons.h"

// The settings resource: the layout files in order.
struct JsonScriptableObject {
    static constexpr const char* SETTING_RESOURCES_PATH = "Json/JsonSettings";
    std::vector<std::string> JsonFilelist;
    // Loads the resource anew; a missing or malformed one is reported and lists no file.
    static std::shared_ptr<JsonScriptableObject> Load();

    // For messages: the settings file's name and text (to place each listed name), and the path
    // of the list in it.
    std::string file;
    std::string text;
    engine::JsonPath listPath;
};

// Where a level's layout was read: the layout resource and the entry of its "o_list".
struct LayoutSource {
    std::string resource;
    size_t entry = 0;
};

class JsonMgr : public SingletonMonoBehavior<JsonMgr> {
public:
    static constexpr std::string_view TypeName = "JsonMgr";

    static std::shared_ptr<JsonScriptableObject> jsonScriptableObject();
    // Loads the settings resource anew (the content may have changed since it was first used).
    static void ReloadSettings() { m_jsonScriptableObject = JsonScriptableObject::Load(); }

    void Init();
    void ParseJson();
    void OnLevelChange(const Payload& objs);
    // The layout of the current level, or nullptr when it has none.
    const o_Levels* GetCurLevelDic() const;
    const o_Levels* GetCurLevels() const { return GetCurLevelDic(); }
    const o_Levels* LayoutOf(int level) const;
    void Clear();
    void OnDestroy() override { Clear(); }

    engine::GameObject* JsonGO = nullptr;
    std::vector<Root> rootList;
    std::map<int, o_Levels> levelDic;
    int Level = 0;
    int curLv = 0;
    engine::Transform* animal = nullptr;
    engine::Transform* food = nullptr;
    // The number of the last level the layout files hold (with a layout or not), and how many of the
    // listed files could not be read.
    int lastLevel = 0;
    size_t unreadFiles = 0;
    // Where each level came from, for messages.
    std::map<int, LayoutSource> levelSource;
    // The endings a layout or settings file may have, in the order the resource store tries them.
    static inline const std::vector<std::string> kTextEndings = {".tsv", ".txt", ".json", ".csv"};

private:
    // The session's, read from its content.
    static inline const engine::SessionStatic<std::shared_ptr<JsonScriptableObject>, JsonMgr> m_jsonScriptableObject;
    Subscription levelSub_;
};
