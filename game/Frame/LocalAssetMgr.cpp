/*
 * Turns a content name into a resource path by category and asks the engine's store for it. A miss
 * is logged with what was asked for and comes back as null, so callers must check the result;
 * HasRefData alone stays silent. Sprites take a second step, through an atlas that is remembered
 * by pack name once it has loaded.
 */
#include "Frame/LocalAssetMgr.h"

#include "engine/Engine.h"
#include "engine/Log.h"

using engine::Log;

LocalAssetMgr::LocalAssetMgr() {
    auto& roots = Store().Roots();
    // Only the first root counts; without roots the path becomes "content/StreamingAssets/Editor".
    EditorFilePath = (roots.empty() ? std::string("content") : roots.front().string()) + "/StreamingAssets/Editor";
}

engine::Resources& LocalAssetMgr::Store() { return engine::Engine::Get().resources(); }

void LocalAssetMgr::Load_RefData(const std::string& name, const std::function<void(const engine::TextAsset*)>& callback) {
    std::string path = "refdata/" + name;
    auto text = Store().LoadText(path);
    if (!text) Log::Error("Failed Load_RefData from " + path);
    // The callback also runs on a miss, with null. The local pointer holds the text during the
    // call, so a callback that needs it later should copy what it uses.
    if (callback) callback(text.get());
}

// This loads the text to find out, rather than only looking for the file.
bool LocalAssetMgr::HasRefData(const std::string& name) { return Store().LoadText("refdata/" + name) != nullptr; }

std::shared_ptr<const engine::Template> LocalAssetMgr::Load_UI(const std::string& name) {
    std::string path = "ui/Win_" + name;
    auto t = Store().LoadTemplate(path);
    if (!t) Log::Error("Failed UIPrb_Local from " + path);
    return t;
}

std::shared_ptr<const engine::Template> LocalAssetMgr::Load_UIPrefab(const std::string& name) {
    std::string path = "ui/Prefab/" + name;
    auto t = Store().LoadTemplate(path);
    if (!t) Log::Error("Failed Load_UIPrefab from " + path);
    return t;
}

std::shared_ptr<const engine::Template> LocalAssetMgr::Load_Prefab(const std::string& name) {
    std::string path = "Prefab/" + name;
    auto t = Store().LoadTemplate(path);
    if (!t) Log::Error("Failed Load_Prefab from " + path);
    return t;
}

const engine::Sprite* LocalAssetMgr::Load_UISprite(const std::string& pack, const std::string& name) {
    std::shared_ptr<const engine::SpriteAtlas> atlas;
    if (auto it = atlasDic.find(pack); it != atlasDic.end()) {
        atlas = it->second;
    } else {
        atlas = Store().LoadAtlas("Atlas/" + pack);
        // Only a loaded atlas is remembered, so a pack that failed is asked for again next time.
        if (atlas) atlasDic[pack] = atlas;
    }
    if (!atlas) {
        Log::Error("Load_UISprite: spriteAtlas = " + pack + ", failed!");
        return nullptr;
    }
    // The caller gets a plain pointer; the entry in atlasDic keeps the atlas alive after the local
    // pointer ends.
    const engine::Sprite* sprite = atlas->Find(name);
    if (!sprite) Log::Error("Load_UISprite: sprite = " + name + ", failed!");
    return sprite;
}

std::shared_ptr<const engine::AudioClip> LocalAssetMgr::Load_Music(const std::string& name) {
    // Assigning and appending reuse the string's room. Each call overwrites the path of the one
    // before.
    soundPath_.assign("Sound/");
    soundPath_ += name;
    auto clip = Store().LoadAudio(soundPath_);
    if (!clip) Log::Error("Failed Load_Music from " + soundPath_);
    return clip;
}

std::shared_ptr<const engine::Template> LocalAssetMgr::Load_Avatar(const std::string& name) {
    std::string path = "Atlas/Avatar/" + name;
    auto t = Store().LoadTemplate(path);
    if (!t) Log::Error("Failed Load_Avatar from " + path);
    return t;
}

std::shared_ptr<const engine::Template> LocalAssetMgr::Load_Anim(const std::string& name) {
    std::string path = "Atlas/Anim/" + name;
    auto t = Store().LoadTemplate(path);
    if (!t) Log::Error("Failed Load_Anim from " + path);
    return t;
}

// The general template has no body in the header, so each asset type needs a specialization such
// as this one.
template <>
std::shared_ptr<const engine::Material> LocalAssetMgr::Load_Asset<engine::Material>(const std::string& path,
                                                                                    const std::string& name) {
    std::string full = path + "/" + name;
    auto m = Store().LoadMaterial(full);
    if (!m) Log::Error("Failed Load_Asset from " + full);
    return m;
}
