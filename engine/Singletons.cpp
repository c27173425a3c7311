#include "engine/Singletons.h"

#include <algorithm>

namespace engine {
namespace {
uint64_t g_nextSerial = 1;
// The scopes entered and not yet left, the last one current.
std::vector<SingletonScope*>& EnteredScopes() {
    static std::vector<SingletonScope*> entered;
    return entered;
}
}  // namespace

SingletonScope::SingletonScope() : serial_(g_nextSerial++) {}

SingletonScope::~SingletonScope() {
    Clear();
    auto& entered = EnteredScopes();
    entered.erase(std::remove(entered.begin(), entered.end(), this), entered.end());
}

SingletonScope& SingletonScope::Default() {
    // Never ended by the exit itself: at exit the statics its instances may use (the log's, the
    // caller's) can already be gone. Clear() ends it in order when its user asks.
    static SingletonScope* scope = new SingletonScope();
    return *scope;
}

SingletonScope& SingletonScope::Current() {
    auto& entered = EnteredScopes();
    return entered.empty() ? Default() : *entered.back();
}

SingletonScope::Entered::Entered(SingletonScope& scope) : scope_(&scope) { EnteredScopes().push_back(scope_); }

SingletonScope::Entered::~Entered() {
    auto& entered = EnteredScopes();
    auto it = std::find(entered.rbegin(), entered.rend(), scope_);
    if (it != entered.rend()) entered.erase(std::next(it).base());
}

void SingletonScope::Clear() {
    // One at a time, each out of the list before it goes: a destructor that asks for an instance
    // already gone gets a new one, which this loop then destroys as well.
    while (!entries_.empty()) {
        auto it = std::find_if(entries_.rbegin(), entries_.rend(), [](const Entry& e) { return !e.last; });
        if (it == entries_.rend()) it = entries_.rbegin();
        Entry e = *it;
        entries_.erase(std::next(it).base());
        serial_ = g_nextSerial++;
        e.destroy(e.object);
    }
    serial_ = g_nextSerial++;
}

std::vector<std::string_view> SingletonScope::Names() const {
    std::vector<std::string_view> names;
    names.reserve(entries_.size());
    for (auto& e : entries_) names.push_back(e.name);
    return names;
}

void* SingletonScope::Find(const void* key) const {
    for (auto& e : entries_)
        if (e.key == key) return e.object;
    return nullptr;
}

void* SingletonScope::Adopt(const void* key, void* object, void (*destroy)(void*), bool last, std::string_view name) {
    entries_.push_back({key, object, destroy, last, name});
    return object;
}

}  // namespace engine
