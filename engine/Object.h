#pragma once
// Base of everything that lives in the scene (objects and their components). Each instance gets an
// id that is never reused; a reference made from it reads as empty once the instance is destroyed.
#include <cstdint>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t InstanceId() const { return id_; }
    // False from the moment Destroy was called, even before the memory is freed at the end of the frame.
    bool IsAlive() const;
    static bool IsAlive(uint64_t id);

protected:
    void MarkDestroyed();

private:
    uint64_t id_;
};

// A non-owning reference that knows when its object is gone.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(T* p) : id_(p ? static_cast<const Object*>(p)->InstanceId() : 0), ptr_(p) {}  // NOLINT: implicit by design
    T* get() const { return (id_ != 0 && Object::IsAlive(id_)) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    uint64_t id() const { return id_; }
    bool operator==(const Ref& other) const { return id_ == other.id_; }
    void reset() {
        id_ = 0;
        ptr_ = nullptr;
    }

private:
    uint64_t id_ = 0;
    T* ptr_ = nullptr;
};

}  // namespace engine
