#include "engine/Object.h"

#include <unordered_set>

namespace engine {
namespace {
uint64_t g_nextId = 1;
std::unordered_set<uint64_t>& Live() {
    static std::unordered_set<uint64_t> live;
    return live;
}
}  // namespace

Object::Object() : id_(g_nextId++) { Live().insert(id_); }
Object::~Object() { Live().erase(id_); }
bool Object::IsAlive() const { return IsAlive(id_); }
bool Object::IsAlive(uint64_t id) { return Live().count(id) != 0; }
void Object::MarkDestroyed() { Live().erase(id_); }

}  // namespace engine
