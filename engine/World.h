#pragma once
// The loaded scene: its root objects, the objects kept across scene loads, deferred destruction and
// the behaviour calls of the frame loop.
#include <cstdint>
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
class RoutineHost;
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
    // The roots in place, destroyed ones included until they are freed at the end of the frame.
    size_t RootCount() const { return roots_.size(); }
    GameObject* Root(size_t index) const { return index < roots_.size() ? roots_[index].get() : nullptr; }
    // "Name/Child/Grandchild": the first segment names a root object.
    GameObject* Find(std::string_view path) const;

    // The first component of type T on an active object, roots in order, depth first.
    template <typename T>
    T* FindObjectOfType() const {
        for (auto& r : roots_)
            if (!r->destroyed())
                if (auto* t = r->GetComponentInChildren<T>(false)) return t;
        return nullptr;
    }
    // The first component of type T on an active object, in the order of FindObjectsOfType, that
    // the predicate takes; the tree is read in place, so the predicate must not change it.
    template <typename T, typename Pred>
    T* FindObjectOfType(Pred&& pred) const {
        for (auto& r : roots_)
            if (!r->destroyed())
                if (T* t = FindIn<T>(r.get(), pred)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (auto& r : roots_)
            if (!r->destroyed()) Collect<T>(r.get(), out);
        return out;
    }
    // Calls fn for every live object, roots first, depth first.
    void ForEachObject(const std::function<void(GameObject&)>& fn) const;
    // Whether a comes before b in scene order (roots in order, depth first, an object's components
    // in order).
    static bool InSceneOrder(const Component* a, const Component* b);
    size_t ObjectCount() const;

    // The frame loop's behaviour steps.
    void StartPending();
    void UpdateBehaviours();
    void BroadcastQuit();
    void BroadcastFocus(bool focus);
    void BroadcastPause(bool paused);
    // Routine hosts that have run a routine, for the engine's routine step: a host joins with its
    // first routine and leaves when it is destroyed.
    void AddRoutineHost(RoutineHost* host);
    void RemoveRoutineHost(RoutineHost* host);
    // The hosts to step this frame: alive, on objects active in the hierarchy, in scene order (roots
    // in order, depth first, an object's components in order). The list is reused from call to call.
    const std::vector<RoutineHost*>& RoutineHostsToStep();

    // Calls the method by name on the behaviours of the first object with that name; false (logged)
    // when there is no such object or none of its behaviours has the method.
    bool SendMessage(const std::string& objectName, const std::string& method);

    // While deferred, components added to objects wake only when ResumeAwake is called (templates).
    bool AwakeDeferred() const { return awakeDeferred_ > 0; }
    void DeferAwake() { ++awakeDeferred_; }
    void ResumeAwake(GameObject* root);
    // Something that decides whether a behaviour may start changed (a behaviour added, woken or
    // enabled, an object's activity in the hierarchy): the next frame looks at the ones waiting.
    void StartablesChanged() { ++startables_; }
    // Something that decides whether a behaviour's Update runs changed (enabled, started, its
    // object's activity in the hierarchy): the world looks at it before it next walks the Updates.
    void MayRunChanged(Behaviour* b) {
        if (b->queued_) return;
        b->queued_ = true;
        mayRun_.push_back(b);
    }
    void ObjectMayRunChanged(GameObject& o);

    // The sky drawn behind the scene; nullptr clears it.
    void SetSkybox(std::shared_ptr<const Material> material) { skybox_ = std::move(material); }
    const std::shared_ptr<const Material>& Skybox() const { return skybox_; }

    // Scene loading: the roots of the scene template replace every root not kept across loads.
    const std::string& SceneName() const { return sceneName_; }
    void SetSceneName(std::string name) { sceneName_ = std::move(name); }
    void DestroySceneObjects();

private:
    friend class GameObject;
    // Walks the tree in place: nothing here runs code of the components.
    template <typename T>
    static void Collect(GameObject* o, std::vector<T*>& out) {
        if (!o->activeInHierarchy()) return;
        for (auto& c : o->components_)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& c : o->children_) Collect<T>(c.get(), out);
    }
    template <typename T, typename Pred>
    static T* FindIn(GameObject* o, Pred& pred) {
        if (!o->activeInHierarchy()) return nullptr;
        for (auto& c : o->components_)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get()); t && pred(t)) return t;
        for (auto& c : o->children_)
            if (T* t = FindIn<T>(c.get(), pred)) return t;
        return nullptr;
    }
    std::unique_ptr<GameObject> DetachObject(GameObject& object);
    void AdoptRoot(std::unique_ptr<GameObject> object);
    void RegisterBehaviour(Behaviour* b);
    // Drops every destroyed behaviour and host from the lists, before their memory goes.
    void ForgetDestroyed();
    static void CallOnDestroy(GameObject& o);

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<uint64_t> persistent_;
    // Every behaviour not yet freed, in the order they were added; the ones still to start; the ones
    // whose Update may do something (a behaviour without an Update of its own leaves after one call).
    // Destroyed ones stay until the end of the frame, skipped, and go before they are freed.
    std::vector<Behaviour*> behaviours_;
    std::vector<Behaviour*> toStart_;
    std::vector<Behaviour*> toUpdate_;
    // The ones of toUpdate_ whose Update runs now (started, enabled, on an active object), in the
    // same order, kept as they change, so the frame walks only them; and the changes not yet looked at.
    std::vector<Behaviour*> running_;
    std::vector<Behaviour*> mayRun_;
    uint64_t nextOrder_ = 1;
    void ApplyRunChanges();
    std::vector<RoutineHost*> routineHosts_;
    std::vector<RoutineHost*> hostsToStep_;
    std::vector<GameObject*> pendingFree_;
    std::vector<GameObject*> freeing_;
    std::vector<GameObject*> tops_;
    std::shared_ptr<const Material> skybox_;
    std::string sceneName_;
    int awakeDeferred_ = 0;
    // Counts StartablesChanged; the waiting behaviours are looked at only when it moved.
    uint64_t startables_ = 1, startablesSeen_ = 0;
};

}  // namespace engine
