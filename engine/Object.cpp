#include "engine/Object.h"

#include <unordered_map>

namespace engine {
namespace {
uint64_t g_nextId = 1;
// Live instances by id, with their current tenure.
std::unordered_map<uint64_t, uint32_t>& Live() {
    static std::unordered_map<uint64_t, uint32_t> live;
    return live;
}
}  // namespace

Object::Object() : id_(g_nextId++) { Live().emplace(id_, 0u); }
Object::~Object() { Live().erase(id_); }
bool Object::IsAlive() const { return IsAlive(id_); }
bool Object::IsAlive(uint64_t id) { return Live().count(id) != 0; }
void Object::MarkDestroyed() { Live().erase(id_); }

uint32_t Object::Generation() const {
    auto it = Live().find(id_);
    return it == Live().end() ? 0 : it->second;
}

bool Object::IsCurrent(uint64_t id, uint32_t generation) {
    auto it = Live().find(id);
    return it != Live().end() && it->second == generation;
}

void Object::NewGeneration() {
    if (auto it = Live().find(id_); it != Live().end()) ++it->second;
}

}  // namespace engine
