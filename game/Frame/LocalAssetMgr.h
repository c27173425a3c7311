#pragma once
// Content by category: each loader builds its category's path, loads through the resource store and
// logs a miss with the path.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "Frame/Singleton.h"
#include "engine/Assets.h"
#include "engine/Template.h"

class LocalAssetMgr : public Singleton<LocalAssetMgr> {
public:
    // Calls back before returning: with the text, or with nullptr when the table is missing.
    void Load_RefData(const std::string& name, const std::function<void(const engine::TextAsset*)>& callback);
    // Whether the content has the table "refdata/" + name (nothing is logged either way).
    bool HasRefData(const std::string& name);
    std::shared_ptr<const engine::Template> Load_UI(const std::string& name);
    std::shared_ptr<const engine::Template> Load_UIPrefab(const std::string& name);
    std::shared_ptr<const engine::Template> Load_Prefab(const std::string& name);
    const engine::Sprite* Load_UISprite(const std::string& pack, const std::string& name);
    std::shared_ptr<const engine::AudioClip> Load_Music(const std::string& name);
    std::shared_ptr<const engine::Template> Load_Avatar(const std::string& name);
    std::shared_ptr<const engine::Template> Load_Anim(const std::string& name);
    // Assets by folder and name (the sky materials).
    template <typename T>
    std::shared_ptr<const T> Load_Asset(const std::string& path, const std::string& name);

    std::unordered_map<std::string, std::shared_ptr<const engine::SpriteAtlas>> atlasDic;
    std::string EditorFilePath;

private:
    friend Singleton<LocalAssetMgr>;
    LocalAssetMgr();
    engine::Resources& Store();
    // The path of the last sound asked for, its room kept: a sound played in play makes no string.
    std::string soundPath_;
};

template <>
std::shared_ptr<const engine::Material> LocalAssetMgr::Load_Asset<engine::Material>(const std::string& path,
                                                                                    const std::string& name);
