/*
 * Owns the scene's object trees and runs the frame's behaviour steps over flat lists of raw
 * pointers into them. Destruction has two stages: Destroy marks a tree and queues it, and
 * FreeDestroyed later calls OnDestroy, purges the flat lists and only then releases memory, so a
 * pointer met during a walk can still be asked whether it is alive. StartPending starts waiting
 * behaviours and queues them through MayRunChanged; UpdateBehaviours merges that queue into a list
 * sorted by registration order and walks it. Callbacks may add or destroy objects at nearly any
 * point, which is why the walks go by index, by snapshot or by order number.
 */
#include "engine/World.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Routine.h"

namespace engine {

World::~World() {
    // Free children before parents' components can be reached; plain order is fine since references
    // check liveness.
    roots_.clear();
}

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = obj.get();
    // A null or already destroyed parent makes the new object a root. Under a live parent it takes
    // over the parent's activity, so a child made below an inactive object starts inactive in the
    // hierarchy.
    if (parent && !parent->destroyed()) {
        raw->parent_ = parent;
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(obj));
    } else {
        roots_.push_back(std::move(obj));
    }
    return raw;
}

void World::Destroy(GameObject* object) {
    if (!object || object->destroyed()) return;
    bool wasActive = object->activeInHierarchy();
    // Deactivation comes before the marking, while the tree still counts as live. A second Destroy
    // of a marked object returns above.
    if (wasActive) object->ActivationChanged(false);
    object->MarkTreeDestroyed();
    pendingFree_.push_back(object);
}

void World::FreeDestroyed() {
    // Nothing destroyed since the last call: every list holds live entries only.
    if (pendingFree_.empty()) return;
    // OnDestroy may destroy more objects; keep going until nothing is pending.
    while (!pendingFree_.empty()) {
        // Swapping empties the queue before callbacks run: what OnDestroy destroys lands in
        // pendingFree_ and is taken by the next round.
        freeing_.swap(pendingFree_);
        pendingFree_.clear();
        // Only the top-most destroyed objects are detached; their subtrees go with them.
        tops_.clear();
        for (auto* o : freeing_) {
            bool ancestorDestroyed = false;
            // The whole parent chain is checked. With a child destroyed first and its parent
            // after, both are queued, but only the parent is a top; freeing the child separately
            // would leave one of the two pointers dangling.
            for (GameObject* p = o->parent_; p; p = p->parent_)
                if (p->destroyed()) ancestorDestroyed = true;
            if (!ancestorDestroyed && std::find(tops_.begin(), tops_.end(), o) == tops_.end()) tops_.push_back(o);
        }
        freeing_.clear();
        // By index: OnDestroy may destroy more, which only appends to pendingFree_.
        for (size_t i = 0; i < tops_.size(); ++i) CallOnDestroy(*tops_[i]);
        // Must come before the release below, since the purge reads IsAlive from the objects it
        // drops.
        ForgetDestroyed();
        for (auto* top : tops_) {
            // Kept objects are remembered by id, so the id goes along with its object.
            persistent_.erase(std::remove(persistent_.begin(), persistent_.end(), top->InstanceId()),
                              persistent_.end());
            auto owned = DetachObject(*top);
            owned.reset();
        }
        tops_.clear();
    }
}

// Parents are called before their children, and a behaviour that never woke gets no OnDestroy.
void World::CallOnDestroy(GameObject& o) {
    // By index: an OnDestroy may add to the lists being walked.
    for (size_t i = 0; i < o.components_.size(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(o.components_[i].get()))
            if (b->awoken_) b->OnDestroy();
    for (size_t i = 0; i < o.children_.size(); ++i) CallOnDestroy(*o.children_[i]);
}

// std::erase_if keeps the order of the survivors, which the binary searches in running_ depend on.
void World::ForgetDestroyed() {
    auto gone = [](const Object* o) { return !o->IsAlive(); };
    std::erase_if(behaviours_, gone);
    std::erase_if(toStart_, gone);
    std::erase_if(toUpdate_, gone);
    std::erase_if(running_, gone);
    std::erase_if(mayRun_, gone);
    std::erase_if(routineHosts_, gone);
}

void World::RegisterBehaviour(Behaviour* b) {
    // Numbers only grow and are not reused, so a later registration sorts after the earlier ones.
    // The behaviour enters running_ only once it has started.
    b->order_ = nextOrder_++;
    behaviours_.push_back(b);
    toStart_.push_back(b);
    toUpdate_.push_back(b);
    StartablesChanged();
}

void World::AddRoutineHost(RoutineHost* host) {
    if (std::find(routineHosts_.begin(), routineHosts_.end(), host) == routineHosts_.end()) routineHosts_.push_back(host);
}

void World::RemoveRoutineHost(RoutineHost* host) { std::erase(routineHosts_, host); }

bool World::InSceneOrder(const Component* a, const Component* b) {
    const GameObject* oa = &a->gameObject();
    const GameObject* ob = &b->gameObject();
    if (oa == ob) {
        for (auto& c : oa->components_) {
            if (c.get() == a) return true;
            if (c.get() == b) return false;
        }
        return false;
    }
    auto depth = [](const GameObject* o) {
        size_t d = 0;
        for (; o->parent_; o = o->parent_) ++d;
        return d;
    };
    // Brings both objects to the same depth first. For Root/X/Y against Root/Z the depths are 2
    // and 1, so the first climbs one step to X, and X and Z are then compared as siblings.
    size_t da = depth(oa), db = depth(ob);
    // An object comes before everything below it.
    while (da > db) {
        oa = oa->parent_;
        --da;
        if (oa == ob) return false;
    }
    while (db > da) {
        ob = ob->parent_;
        --db;
        if (ob == oa) return true;
    }
    // Ends at the latest when both are roots, whose parents are both null; both components must
    // therefore belong to the same world.
    while (oa->parent_ != ob->parent_) {
        oa = oa->parent_;
        ob = ob->parent_;
    }
    const auto& siblings = oa->parent_ ? oa->parent_->children_ : oa->world_.roots_;
    for (auto& s : siblings) {
        if (s.get() == oa) return true;
        if (s.get() == ob) return false;
    }
    return false;
}

// Hosts are stored in the order they joined, which need not be scene order, hence the sort. The
// returned reference is overwritten by the next call.
const std::vector<RoutineHost*>& World::RoutineHostsToStep() {
    hostsToStep_.clear();
    for (auto* h : routineHosts_)
        if (h->IsAlive() && h->gameObject().activeInHierarchy()) hostsToStep_.push_back(h);
    // Few hosts: an insertion sort into scene order.
    for (size_t i = 1; i < hostsToStep_.size(); ++i)
        for (size_t j = i; j > 0 && InSceneOrder(hostsToStep_[j], hostsToStep_[j - 1]); --j)
            std::swap(hostsToStep_[j], hostsToStep_[j - 1]);
    return hostsToStep_;
}

// Any object of a tree may be passed; its root is what gets kept.
void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = object;
    while (root->parent_) root = root->parent_;
    if (!IsPersistent(root)) persistent_.push_back(root->InstanceId());
}

// Only root ids are stored by DontDestroyOnLoad, so asking about a child of a kept root gives
// false.
bool World::IsPersistent(const GameObject* object) const {
    return object && std::find(persistent_.begin(), persistent_.end(), object->InstanceId()) != persistent_.end();
}

// Returns a copy, so callers can create or destroy roots while going through it.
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
        // For "A/B/C" the root A is asked for "B/C". If it has no such descendant, the search goes
        // on to the next root of the same name.
        if (auto* found = r->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

namespace {
size_t CountTree(const GameObject& o) {
    if (o.destroyed()) return 0;
    size_t n = 1;
    for (size_t i = 0; i < o.ChildCount(); ++i) n += CountTree(*o.Child(i));
    return n;
}
}  // namespace

void World::ForEachObject(const std::function<void(GameObject&)>& fn) const {
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        // Checked again at each object because fn may have destroyed one the walk has yet to
        // reach.
        if (o.destroyed()) return;
        fn(o);
        for (auto* c : o.Children()) walk(*c);
    };
    for (auto* r : Roots()) walk(*r);
}

size_t World::ObjectCount() const {
    size_t n = 0;
    for (auto& r : roots_) n += CountTree(*r);
    return n;
}

namespace {
// Behaviour::isActiveAndEnabled, inline for the frame loop's walks.
inline bool Runs(const Behaviour* b) { return b->enabled() && b->IsAlive() && b->gameObject().activeInHierarchy(); }
}  // namespace

void World::StartPending() {
    // Nothing that lets a waiting behaviour start changed since the last look: nothing can start.
    if (startables_ == startablesSeen_) return;
    // Recorded before any Start runs, so a change made by a Start moves the counter past it and
    // the next call looks again.
    startablesSeen_ = startables_;
    // By index up to the count at the start: behaviours added meanwhile start next frame (adding
    // them moved the count above, so the next frame looks again).
    const size_t n = toStart_.size();
    bool anyStarted = false;
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = toStart_[i];
        // One that cannot start yet stays in toStart_ until a later change.
        if (!b->IsAlive() || b->started_ || !b->awoken_ || !Runs(b)) continue;
        b->started_ = true;
        anyStarted = true;
        MayRunChanged(b);
        b->Start();
    }
    // Removed after the loop, as erasing inside it would shift the indices.
    if (anyStarted) std::erase_if(toStart_, [](const Behaviour* b) { return b->started_; });
}

void World::ObjectMayRunChanged(GameObject& o) {
    for (auto& c : o.components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) MayRunChanged(b);
}

void World::ApplyRunChanges() {
    auto byOrder = [](const Behaviour* a, uint64_t order) { return a->order_ < order; };
    for (Behaviour* b : mayRun_) {
        // Cleared so that a later change can queue the behaviour again.
        b->queued_ = false;
        const bool runs = b->IsAlive() && b->started_ && !b->updateIsEmpty_ && Runs(b);
        if (runs == b->inRunning_) continue;
        b->inRunning_ = runs;
        // Finds the place by order number: with 2, 5 and 9 running, number 7 goes in before 9.
        auto at = std::lower_bound(running_.begin(), running_.end(), b->order_, byOrder);
        if (runs)
            running_.insert(at, b);
        else if (at != running_.end() && *at == b)
            running_.erase(at);
    }
    mayRun_.clear();
}

void World::UpdateBehaviours() {
    // Walks toUpdate_ in order, as far as the ones there when the walk starts (those added during it
    // wait for the next frame: they need their Start first), calling the ones that run when they are
    // reached; only the running ones are visited, and a change made by an Update is taken in before
    // the walk goes on.
    ApplyRunChanges();
    // With nextOrder_ at 8, behaviours registered during the walk get 8 or more, and the sorted
    // walk stops at the first of them.
    const uint64_t limit = nextOrder_;
    bool anyEmpty = false;
    for (size_t k = 0; k < running_.size();) {
        Behaviour* b = running_[k];
        if (b->order_ >= limit) break;
        if (b->IsAlive() && b->started_ && Runs(b)) {
            b->Update();
            anyEmpty = anyEmpty || b->updateIsEmpty_;
        }
        if (mayRun_.empty()) {
            ++k;
            continue;
        }
        const uint64_t reached = b->order_;
        ApplyRunChanges();
        // Indices may have shifted, so the walk resumes after the order number reached. With 3, 5,
        // 8 running, if the Update of 5 disables 3, the list becomes 5, 8 and the search gives
        // index 1; a plain increment would give 2 and skip 8.
        k = static_cast<size_t>(std::upper_bound(running_.begin(), running_.end(), reached,
                                                 [](uint64_t order, const Behaviour* x) { return order < x->order_; }) -
                                running_.begin());
    }
    if (anyEmpty) {
        auto empty = [](Behaviour* b) {
            if (!b->updateIsEmpty_) return false;
            // Keeps the flag in step with the list the behaviour is leaving.
            b->inRunning_ = false;
            return true;
        };
        std::erase_if(running_, empty);
        std::erase_if(toUpdate_, [](const Behaviour* b) { return b->updateIsEmpty_; });
    }
}

void World::BroadcastQuit() {
    // Behaviours added by a callback are not called in this round. Disabled ones are called too,
    // as only being alive and awoken counts.
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i)
        if (Behaviour* b = behaviours_[i]; b->IsAlive() && b->awoken_) b->OnApplicationQuit();
}

void World::BroadcastFocus(bool focus) {
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i)
        if (Behaviour* b = behaviours_[i]; b->IsAlive() && b->awoken_) b->OnApplicationFocus(focus);
}

void World::BroadcastPause(bool paused) {
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i)
        if (Behaviour* b = behaviours_[i]; b->IsAlive() && b->awoken_) b->OnApplicationPause(paused);
}

bool World::SendMessage(const std::string& objectName, const std::string& method) {
    GameObject* target = nullptr;
    ForEachObject([&](GameObject& o) {
        // The walk cannot stop early, so the first match is held. Inactive objects can match, and
        // the method is called only after the walk has ended.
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
    // Deferrals nest: after two DeferAwake calls the first resume lowers the count to 1 and wakes
    // nothing. A null root only releases one deferral.
    if (!root || awakeDeferred_ > 0) return;
    std::vector<Behaviour*> woken;
    root->AwakeTree(&woken);
    // Handles rather than raw pointers, since an OnEnable may destroy a behaviour still waiting
    // for its own.
    std::vector<Handle<Behaviour>> refs(woken.begin(), woken.end());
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
            // Ownership is moved out first; erasing the entry while it still held the object would
            // delete it.
            auto owned = std::move(*it);
            list.erase(it);
            owned->parent_ = nullptr;
            return owned;
        }
    }
    return nullptr;
}

void World::AdoptRoot(std::unique_ptr<GameObject> object) {
    // Neither parent nor activity is touched here, so the object should arrive without a parent,
    // as DetachObject leaves it.
    if (object) roots_.push_back(std::move(object));
}

}  // namespace engine
