/*
 * Keeps a tree of scene nodes consistent: who owns whom, which nodes are active through all their
 * ancestors, and when behaviours get Awake, OnEnable and OnDisable. SetActive and SetParent first
 * refresh the cached activeInHierarchy_ down the tree and then, if this object's own flag flipped,
 * let ActivationChanged run the callbacks. Those callbacks may add components or change the tree,
 * so the walks that run them go by index or over a snapshot of the children. Destruction has two
 * stages: MarkTreeDestroyed only sets flags, and the memory goes later with the owning pointer.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/World.h"

namespace engine {

// Attach sets owner_, so this must not be called before then, for example in a component's
// constructor.
Transform& Component::transform() const { return owner_->transform(); }

void Component::Load(const nlohmann::json&, std::string&) {}

void Behaviour::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (IsAlive()) {
        gameObject().world().StartablesChanged();
        gameObject().world().MayRunChanged(this);
    }
    // A behaviour not yet awoken gets no callback here: ActivationChanged or Attach reads enabled_
    // after waking it and calls OnEnable then.
    if (!IsAlive() || !gameObject().activeInHierarchy() || !awoken_) return;
    if (on)
        OnEnable();
    else
        OnDisable();
}

// Can be true before Awake has run, as awoken_ is not part of it.
bool Behaviour::isActiveAndEnabled() const { return enabled_ && IsAlive() && gameObject().activeInHierarchy(); }

GameObject::GameObject(World& world, std::string name)
    : world_(world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Children and components go first; their references already read as empty.
    children_.clear();
    // Member order alone would do the reverse: components_ is declared after children_ and so
    // would be destroyed first.
    components_.clear();
}

void GameObject::RefreshActiveInHierarchy() {
    // Reads the parent's cached flag, so a parent must store its new value before its children are
    // refreshed.
    const bool now = active_ && (!parent_ || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_) return;  // nothing below depends on more than this flag
    activeInHierarchy_ = now;
    world_.StartablesChanged();
    world_.ObjectMayRunChanged(*this);
    for (auto& c : children_) c->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (active_ == active) return;
    // Under an inactive parent both readings are false: active_ changes, but no callback runs
    // until the parent becomes active.
    bool wasActive = activeInHierarchy();
    active_ = active;
    RefreshActiveInHierarchy();
    bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) ActivationChanged(nowActive);
}

void GameObject::ActivationChanged(bool nowActive) {
    if (destroyed_) return;
    // Awake first for every component that never woke, then enable/disable, parents before children.
    if (nowActive) AwakeTree();
    // By index up to the count at the start (components are only ever added, and freed with the
    // object): one added by an OnEnable misses this call, as a copy of the list would make it.
    for (size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i].get();
        if (!c->IsAlive()) continue;
        auto* b = dynamic_cast<Behaviour*>(c);
        // Read afresh for each component, since an earlier callback may have disabled or destroyed
        // it. One whose waking was deferred is skipped too, so OnEnable does not come before
        // Awake.
        if (!b || !b->enabled_ || !b->IsAlive() || !b->awoken_) continue;
        if (nowActive)
            b->OnEnable();
        else
            b->OnDisable();
    }
    // A child whose own flag is off was inactive before and still is, so nothing changed for it or
    // below it.
    ForEachChildSnapshot([nowActive](GameObject* child) {
        if (child->active_) child->ActivationChanged(nowActive);
    });
}

// Calls Awake only; OnEnable is left to the caller. When woken is given, it receives the
// behaviours in waking order: this object's components, then each child's subtree.
void GameObject::AwakeTree(std::vector<Behaviour*>* woken) {
    if (destroyed_ || !activeInHierarchy() || world_.AwakeDeferred()) return;
    for (size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i].get();
        auto* b = dynamic_cast<Behaviour*>(c);
        if (b && !b->awoken_ && b->IsAlive()) {
            // Set before the call, so that a nested AwakeTree started from inside Awake does not
            // wake it twice.
            b->awoken_ = true;
            world_.StartablesChanged();
            b->Awake();
            if (woken) woken->push_back(b);
        }
    }
    ForEachChildSnapshot([woken](GameObject* child) { child->AwakeTree(woken); });
}

namespace {
// The child lists of the walks in progress, nested walks on top: read by index, since a nested walk
// may move the storage. Never freed: objects torn down at exit still walk their children.
std::vector<GameObject*>& ChildSnapshots() {
    thread_local auto* stack = new std::vector<GameObject*>();
    return *stack;
}
}  // namespace

template <typename Fn>
void GameObject::ForEachChildSnapshot(Fn&& fn) const {
    auto& stack = ChildSnapshots();
    // With three children the outer walk holds slots 0 to 2; a nested walk over two more uses 3
    // and 4, then cuts the stack back to 3, and the outer walk goes on at slot 1. The slots are
    // plain pointers, so the children must stay allocated until the walk ends.
    const size_t base = stack.size();
    for (auto& c : children_) stack.push_back(c.get());
    const size_t end = stack.size();
    for (size_t i = base; i < end; ++i) fn(stack[i]);
    stack.resize(base);
}

// Children already marked destroyed but still in the list are included, unlike in Find.
std::vector<GameObject*> GameObject::Children() const {
    std::vector<GameObject*> out;
    out.reserve(children_.size());
    for (auto& c : children_) out.push_back(c.get());
    return out;
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "Launch//Pool/" finds what "Launch/Pool" finds.
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        for (auto& c : cur->children_)
            if (!c->destroyed_ && c->name_ == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    // An empty path, or one of slashes alone, gives nullptr rather than this object.
    return cur == this ? nullptr : const_cast<GameObject*>(cur);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // The world pose is taken before the move, while the old parent is still in place.
    glm::vec3 pos = transform_.position();
    glm::quat rot = transform_.rotation();
    glm::vec3 scale = transform_.lossyScale();
    bool wasActive = activeInHierarchy();

    // From here until the push below, self is the sole owner of this object. It ends up last among
    // the new parent's children.
    std::unique_ptr<GameObject> self = world_.DetachObject(*this);
    parent_ = parent;
    if (parent)
        parent->children_.push_back(std::move(self));
    else
        world_.AdoptRoot(std::move(self));
    RefreshActiveInHierarchy();

    if (worldPositionStays) {
        transform_.SetPosition(pos);
        transform_.SetRotation(rot);
        glm::vec3 ps = parent ? parent->transform_.lossyScale() : glm::vec3(1.0f);
        // A world scale of 6 under a parent scale of 2 becomes a local 3. On an axis where the
        // parent's scale is zero the world value is kept, which avoids dividing by zero.
        auto safeDiv = [](float a, float b) { return b == 0.0f ? a : a / b; };
        transform_.SetLocalScale({safeDiv(scale.x, ps.x), safeDiv(scale.y, ps.y), safeDiv(scale.z, ps.z)});
    }
    // Callbacks come last, so OnEnable and OnDisable see the new parent and the final pose.
    bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) ActivationChanged(nowActive);
}

int GameObject::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : world_.roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : world_.roots_;
    int cur = SiblingIndex();
    // Also covers an empty list, for which the clamp below would get an upper bound of -1.
    if (cur < 0) return;
    int last = static_cast<int>(list.size()) - 1;
    index = std::clamp(index, 0, last);
    auto self = std::move(list[static_cast<size_t>(cur)]);
    list.erase(list.begin() + cur);
    // The index is the final position: moving A to 2 in A B C D leaves B C D after the erase and
    // gives B C A D.
    list.insert(list.begin() + index, std::move(self));
}

std::vector<Component*> GameObject::Components() const {
    std::vector<Component*> out;
    for (auto& c : components_)
        if (c->IsAlive()) out.push_back(c.get());
    return out;
}

// Every live behaviour gets the message, even after one has handled it, and disabled or inactive
// ones are not left out.
bool GameObject::SendMessage(const std::string& method) {
    bool handled = false;
    // By index up to the count at the start: a handler may add components, which miss this message.
    for (size_t i = 0, n = components_.size(); i < n; ++i)
        if (auto* b = dynamic_cast<Behaviour*>(components_[i].get()))
            if (b->IsAlive() && b->OnMessage(method)) handled = true;
    return handled;
}

std::string GameObject::Path() const {
    std::string p = name_;
    for (GameObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
    return p;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // Set before anything else, as Awake may already ask for the owner or its transform. The
    // component must not be null.
    component->owner_ = this;
    Component* raw = component.get();
    components_.push_back(std::move(component));
    if (auto* b = dynamic_cast<Behaviour*>(raw)) {
        world_.RegisterBehaviour(b);
        // If this does not hold, the behaviour is only registered, and a later AwakeTree wakes it.
        if (!destroyed_ && activeInHierarchy() && !world_.AwakeDeferred()) {
            b->awoken_ = true;
            world_.StartablesChanged();
            b->Awake();
            // Checked again because Awake may have destroyed or disabled the behaviour, or
            // deactivated the object.
            if (b->IsAlive() && b->enabled_ && activeInHierarchy()) b->OnEnable();
        }
    }
}

void GameObject::EndTenure() {
    NewGeneration();
    for (auto& c : components_) c->NewGeneration();
    for (auto& c : children_) c->EndTenure();
}

// Frees nothing and leaves both lists as they are, so a walk in progress can go on and skip what
// is marked.
void GameObject::MarkTreeDestroyed() {
    if (destroyed_) return;
    destroyed_ = true;
    MarkDestroyed();
    for (auto& c : components_) c->MarkDestroyedByOwner();
    for (auto& c : children_) c->MarkTreeDestroyed();
}

}  // namespace engine
