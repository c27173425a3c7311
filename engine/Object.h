#pragma once
// Base of everything that lives in the scene (objects and their components) and of the game's own
// objects that others refer to. Each instance gets an id that is never reused; a Handle made from it
// reads as empty once the instance is destroyed. An instance that is handed out more than once (a
// pooled object) also counts its tenures: a Handle taken during one tenure reads as empty in the next.
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t InstanceId() const { return id_; }
    // False from the moment Destroy was called, even before the memory is freed at the end of the frame.
    bool IsAlive() const { return alive_; }

    // The instance's tenure; 0 until NewGeneration is first called.
    uint32_t Generation() const;
    // Ends the current tenure: every Handle taken so far reads as empty, the instance stays alive.
    void NewGeneration();

    // Where references look an instance up: its slot holds its id while it lives, and its tenure.
    struct Slot {
        uint64_t id;
        uint32_t generation;
    };
    uint32_t SlotIndex() const { return slot_; }
    // The instance with this id lives in this slot.
    static bool IsAlive(uint32_t slot, uint64_t id) { return slot < s_slotCount && s_slots[slot].id == id; }
    // ... and is still in the given tenure.
    static bool IsCurrent(uint32_t slot, uint64_t id, uint32_t generation) {
        if (slot >= s_slotCount) return false;
        const Slot& s = s_slots[slot];
        return s.id == id && s.generation == generation;
    }

protected:
    void MarkDestroyed();

private:
    // The slot table's storage as last grown (Object.cpp owns the table).
    static inline const Slot* s_slots = nullptr;
    static inline size_t s_slotCount = 0;

    uint64_t id_;
    uint32_t slot_ = 0;
    bool alive_ = true;
};

// A non-owning reference to one tenure of an object: empty once the object is destroyed or has begun
// a new tenure (a pooled object given back). Resolve it at each use; never keep what get() returned
// across frames.
template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(T* p)  // NOLINT: implicit by design, like a pointer
        : id_(p ? static_cast<const Object*>(p)->InstanceId() : 0),
          generation_(p ? static_cast<const Object*>(p)->Generation() : 0),
          slot_(p ? static_cast<const Object*>(p)->SlotIndex() : 0),
          ptr_(p) {}
    T* get() const { return (id_ != 0 && Object::IsCurrent(slot_, id_, generation_)) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    // Reads like a pointer that turns null by itself; each read resolves anew.
    operator T*() const { return get(); }  // NOLINT: implicit by design
    uint64_t id() const { return id_; }
    bool operator==(const Handle& other) const { return id_ == other.id_ && generation_ == other.generation_; }
    // A stale handle equals nullptr and no object, not even one made later at the same address.
    template <typename U>
        requires std::is_convertible_v<U*, const T*>
    bool operator==(U* p) const {
        return get() == p;
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void reset() { *this = Handle(); }

private:
    uint64_t id_ = 0;
    uint32_t generation_ = 0;
    uint32_t slot_ = 0;
    T* ptr_ = nullptr;
};

}  // namespace engine
