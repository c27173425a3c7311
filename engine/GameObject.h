#pragma once
// A named node of the scene tree: an active flag, a transform, ordered children and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {

class World;

class GameObject : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& world() const { return world_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return active_; }
    // Active itself and every ancestor active; kept up to date as flags and parents change.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool destroyed() const { return destroyed_; }
    // Ends the current tenure of this object, its components and its whole subtree: handles taken so
    // far read as empty. A pool calls it when an object comes back, before anyone can take it again.
    void EndTenure();

    GameObject* parent() const { return parent_; }
    size_t ChildCount() const { return children_.size(); }
    GameObject* Child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    // A snapshot: changing the tree while walking it is safe.
    std::vector<GameObject*> Children() const;
    // The first descendant matching a slash path of names, or nullptr.
    GameObject* Find(std::string_view path) const;
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // Takes ownership of a component made elsewhere (templates).
    Component* AddComponent(std::unique_ptr<Component> component) {
        Component* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive objects are included when includeInactive.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& c : children_)
            if (auto* t = c->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    std::vector<Component*> Components() const;
    // Calls fn for each live component of type T, in order, reading the list in place: fn must not
    // add or remove components.
    template <typename T, typename F>
    void ForEachComponent(F&& fn) const {
        for (auto& c : components_)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) fn(t);
    }

    // Calls the method by name on this object's behaviours; true when one of them has it.
    bool SendMessage(const std::string& method);

    // The slash path from the root ("Launch/Pool"), for messages.
    std::string Path() const;

private:
    friend class World;
    void Attach(std::unique_ptr<Component> component);
    void MarkTreeDestroyed();
    void ActivationChanged(bool nowActive);
    void AwakeTree(std::vector<Behaviour*>* woken = nullptr);
    // Calls fn for each child as the children stand now, as Children() would, without allocating:
    // the snapshot lives on a stack of child lists shared by the walks, kept from call to call.
    template <typename Fn>
    void ForEachChildSnapshot(Fn&& fn) const;
    // Recomputes activeInHierarchy here and, where it changed, below.
    void RefreshActiveInHierarchy();

    World& world_;
    std::string name_;
    Transform transform_;
    bool active_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// A handle to the transform of one tenure of an object (transforms are parts of their object).
class TransformHandle {
public:
    TransformHandle() = default;
    TransformHandle(Transform* t) : go_(t ? &t->gameObject() : nullptr) {}  // NOLINT: implicit by design
    Transform* get() const {
        GameObject* g = go_.get();
        return g ? &g->transform() : nullptr;
    }
    Transform* operator->() const { return get(); }
    Transform& operator*() const { return *get(); }
    operator Transform*() const { return get(); }  // NOLINT: implicit by design
    bool operator==(const Transform* t) const { return get() == t; }
    bool operator==(Transform* t) const { return get() == t; }
    GameObject* gameObject() const { return go_.get(); }
    void reset() { go_.reset(); }

private:
    Handle<GameObject> go_;
};

}  // namespace engine
