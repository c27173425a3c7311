#pragma once
// The loaded scene: its root objects, the objects kept across scene loads, deferred destruction and
// the behaviour calls of the frame loop.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace engine {

struct Material;
class Resources;
class Template;

class World {
public:
    World() = default;
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // Takes the object out of play at once (references read as empty); frees it at the end of the frame.
    void Destroy(GameObject* object);
    void FreeDestroyed();
    // Keeps a root object (and its tree) when another scene is loaded.
    void DontDestroyOnLoad(GameObject* object);
    bool IsPersistent(const GameObject* object) const;

    std::vector<GameObject*> Roots() const;
    // "Name/Child/Grandchild": the first segment names a root object.
    GameObject* Find(std::string_view path) const;

    // The first component of type T on an active object, roots in order, depth first.
    template <typename T>
    T* FindObjectOfType() const {
        for (auto* r : Roots())
            if (auto* t = r->GetComponentInChildren<T>(false)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (auto* r : Roots()) Collect<T>(r, out);
        return out;
    }
    // Calls fn for every live object, roots first, depth first.
    void ForEachObject(const std::function<void(GameObject&)>& fn) const;
    size_t ObjectCount() const;

    // The frame loop's behaviour steps.
    void StartPending();
    void UpdateBehaviours();
    void BroadcastQuit();
    void BroadcastFocus(bool focus);
    void BroadcastPause(bool paused);
    // Calls the method by name on the behaviours of the first object with that name; false (logged)
    // when there is no such object or none of its behaviours has the method.
    bool SendMessage(const std::string& objectName, const std::string& method);

    // While deferred, components added to objects wake only when ResumeAwake is called (templates).
    bool AwakeDeferred() const { return awakeDeferred_ > 0; }
    void DeferAwake() { ++awakeDeferred_; }
    void ResumeAwake(GameObject* root);

    // The sky drawn behind the scene; nullptr clears it.
    void SetSkybox(std::shared_ptr<const Material> material) { skybox_ = std::move(material); }
    const std::shared_ptr<const Material>& Skybox() const { return skybox_; }

    // Scene loading: the roots of the scene template replace every root not kept across loads.
    const std::string& SceneName() const { return sceneName_; }
    void SetSceneName(std::string name) { sceneName_ = std::move(name); }
    void DestroySceneObjects();

private:
    friend class GameObject;
    template <typename T>
    static void Collect(GameObject* o, std::vector<T*>& out) {
        if (!o->activeInHierarchy()) return;
        for (auto* t : o->GetComponents<T>()) out.push_back(t);
        for (auto* c : o->Children()) Collect<T>(c, out);
    }
    std::unique_ptr<GameObject> DetachObject(GameObject& object);
    void AdoptRoot(std::unique_ptr<GameObject> object);
    void RegisterBehaviour(Behaviour* b) { behaviours_.emplace_back(b); }
    std::vector<Behaviour*> LiveBehaviours() const;

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<uint64_t> persistent_;
    std::vector<Ref<Behaviour>> behaviours_;
    std::vector<GameObject*> pendingFree_;
    std::shared_ptr<const Material> skybox_;
    std::string sceneName_;
    int awakeDeferred_ = 0;
};

}  // namespace engine
