#include "engine/Object.h"

#include <vector>

namespace engine {
namespace {
uint64_t g_nextId = 1;

// Every live instance has a slot: its id and its current tenure. A slot is given again once its
// instance is destroyed; the id it then holds is new, so references to the old instance read empty.
struct SlotTable {
    std::vector<Object::Slot> slots;
    std::vector<uint32_t> free;
};
// Kept for the whole process: objects made or freed while statics are torn down still find it.
SlotTable& Table() {
    static SlotTable* table = new SlotTable();
    return *table;
}
}  // namespace

Object::Object() : id_(g_nextId++) {
    auto& t = Table();
    if (t.free.empty()) {
        slot_ = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({id_, 0u});
        s_slots = t.slots.data();
        s_slotCount = t.slots.size();
    } else {
        slot_ = t.free.back();
        t.free.pop_back();
        t.slots[slot_] = {id_, 0u};
    }
}

Object::~Object() { MarkDestroyed(); }

void Object::MarkDestroyed() {
    if (!alive_) return;
    alive_ = false;
    auto& t = Table();
    t.slots[slot_] = {0, 0u};
    t.free.push_back(slot_);
}

uint32_t Object::Generation() const { return alive_ ? Table().slots[slot_].generation : 0; }

void Object::NewGeneration() {
    if (alive_) ++Table().slots[slot_].generation;
}

}  // namespace engine
