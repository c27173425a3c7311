#include "engine/World.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

World::~World() {
    // Free children before parents' components can be reached; plain order is fine since references
    // check liveness.
    roots_.clear();
}

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = obj.get();
    if (parent && !parent->destroyed()) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(obj));
    } else {
        roots_.push_back(std::move(obj));
    }
    return raw;
}

void World::Destroy(GameObject* object) {
    if (!object || object->destroyed()) return;
    bool wasActive = object->activeInHierarchy();
    if (wasActive) object->ActivationChanged(false);
    object->MarkTreeDestroyed();
    pendingFree_.push_back(object);
}

void World::FreeDestroyed() {
    if (pendingFree_.empty()) {
        // Drop references to behaviours that are gone.
        behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(),
                                         [](const Ref<Behaviour>& r) { return !r; }),
                          behaviours_.end());
        return;
    }
    // OnDestroy may destroy more objects; keep going until nothing is pending.
    while (!pendingFree_.empty()) {
        auto pending = std::move(pendingFree_);
        pendingFree_.clear();
        // Only the top-most destroyed objects are detached; their subtrees go with them.
        std::vector<GameObject*> tops;
        for (auto* o : pending) {
            bool ancestorDestroyed = false;
            for (GameObject* p = o->parent_; p; p = p->parent_)
                if (p->destroyed()) ancestorDestroyed = true;
            if (!ancestorDestroyed && std::find(tops.begin(), tops.end(), o) == tops.end()) tops.push_back(o);
        }
        for (auto* top : tops) {
            std::function<void(GameObject&)> callDestroy = [&](GameObject& o) {
                for (auto& c : o.components_)
                    if (auto* b = dynamic_cast<Behaviour*>(c.get()))
                        if (b->awoken_) b->OnDestroy();
                for (auto& ch : o.children_) callDestroy(*ch);
            };
            callDestroy(*top);
        }
        for (auto* top : tops) {
            persistent_.erase(std::remove(persistent_.begin(), persistent_.end(), top->InstanceId()),
                              persistent_.end());
            auto owned = DetachObject(*top);
            owned.reset();
        }
    }
    behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(),
                                     [](const Ref<Behaviour>& r) { return !r; }),
                      behaviours_.end());
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = object;
    while (root->parent_) root = root->parent_;
    if (!IsPersistent(root)) persistent_.push_back(root->InstanceId());
}

bool World::IsPersistent(const GameObject* object) const {
    return object && std::find(persistent_.begin(), persistent_.end(), object->InstanceId()) != persistent_.end();
}

std::vector<GameObject*> World::Roots() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_)
        if (!r->destroyed()) out.push_back(r.get());
    return out;
}

GameObject* World::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->destroyed() || r->name() != first) continue;
        if (slash == std::string_view::npos) return r.get();
        if (auto* found = r->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void World::ForEachObject(const std::function<void(GameObject&)>& fn) const {
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        if (o.destroyed()) return;
        fn(o);
        for (auto* c : o.Children()) walk(*c);
    };
    for (auto* r : Roots()) walk(*r);
}

size_t World::ObjectCount() const {
    size_t n = 0;
    ForEachObject([&](GameObject&) { ++n; });
    return n;
}

std::vector<Behaviour*> World::LiveBehaviours() const {
    std::vector<Behaviour*> out;
    out.reserve(behaviours_.size());
    for (auto& r : behaviours_)
        if (auto* b = r.get()) out.push_back(b);
    return out;
}

void World::StartPending() {
    for (auto* b : LiveBehaviours()) {
        if (!b->IsAlive() || b->started_ || !b->awoken_ || !b->isActiveAndEnabled()) continue;
        b->started_ = true;
        b->Start();
    }
}

void World::UpdateBehaviours() {
    // Behaviours added during this loop wait for the next frame (they need their Start first).
    for (auto* b : LiveBehaviours()) {
        if (!b->IsAlive() || !b->started_ || !b->isActiveAndEnabled()) continue;
        b->Update();
    }
}

void World::BroadcastQuit() {
    for (auto* b : LiveBehaviours())
        if (b->IsAlive() && b->awoken_) b->OnApplicationQuit();
}

void World::BroadcastFocus(bool focus) {
    for (auto* b : LiveBehaviours())
        if (b->IsAlive() && b->awoken_) b->OnApplicationFocus(focus);
}

void World::BroadcastPause(bool paused) {
    for (auto* b : LiveBehaviours())
        if (b->IsAlive() && b->awoken_) b->OnApplicationPause(paused);
}

bool World::SendMessage(const std::string& objectName, const std::string& method) {
    GameObject* target = nullptr;
    ForEachObject([&](GameObject& o) {
        if (!target && o.name() == objectName) target = &o;
    });
    if (!target) {
        Log::Error("SendMessage: no object named " + objectName + " for " + method);
        return false;
    }
    bool handled = target->SendMessage(method);
    if (!handled) Log::Error("SendMessage: " + objectName + " has no method " + method);
    return handled;
}

void World::ResumeAwake(GameObject* root) {
    if (awakeDeferred_ > 0) --awakeDeferred_;
    if (!root || awakeDeferred_ > 0) return;
    std::vector<Behaviour*> woken;
    root->AwakeTree(&woken);
    std::vector<Ref<Behaviour>> refs(woken.begin(), woken.end());
    for (auto& r : refs)
        if (auto* b = r.get())
            if (b->isActiveAndEnabled()) b->OnEnable();
}

void World::DestroySceneObjects() {
    for (auto* r : Roots())
        if (!IsPersistent(r)) Destroy(r);
}

std::unique_ptr<GameObject> World::DetachObject(GameObject& object) {
    auto& list = object.parent_ ? object.parent_->children_ : roots_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &object) {
            auto owned = std::move(*it);
            list.erase(it);
            owned->parent_ = nullptr;
            return owned;
        }
    }
    return nullptr;
}

void World::AdoptRoot(std::unique_ptr<GameObject> object) {
    if (object) roots_.push_back(std::move(object));
}

}  // namespace engine
