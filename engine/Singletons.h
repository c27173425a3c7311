#pragma once
// Single instances whose life follows their owner, for the game and the service layer alike (each
// names them in its own namespace).
//
// A SingletonScope owns the instances made while it is current: the one a play session entered,
// else the default scope (unit tests of one manager, tools that boot once), which lasts until the
// process ends unless it is cleared. Instance() only points into it. Ending a scope destroys its instances in reverse order of creation, those that ask to go
// last (the message bus) after all others, so the next scope starts from nothing.
//
// PlainSingleton<T> is made in the current scope on first use there. SessionLocal<T>() is the same
// for a plain type that is not a singleton by itself (the state behind a static facade).
// SceneSingleton<T> is a component: the first active one found in the scene, or a new object named
// after the type that carries one; a second one made later destroys itself and its object with a
// warning. It lives with its scene (the engine's, which the session owns), not in a scope.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

class ISingleton {};

class SingletonScope {
public:
    SingletonScope();
    ~SingletonScope();
    SingletonScope(const SingletonScope&) = delete;
    SingletonScope& operator=(const SingletonScope&) = delete;

    // The scope instances are made in now: the last one entered that is still entered, else the
    // default scope.
    static SingletonScope& Current();
    static SingletonScope& Default();

    // While an Entered lives, its scope is the current one.
    class Entered {
    public:
        explicit Entered(SingletonScope& scope);
        ~Entered();
        Entered(const Entered&) = delete;
        Entered& operator=(const Entered&) = delete;

    private:
        SingletonScope* scope_;
    };

    // Destroys every instance, newest first and those that go last after the rest; an instance made
    // while others go is destroyed too. The scope can be used again afterwards, from nothing.
    void Clear();
    size_t Count() const { return entries_.size(); }
    // The type names of the instances in creation order (for messages and tests).
    std::vector<std::string_view> Names() const;

    // Changes whenever the scope's instances may have changed identity (a new scope, a Clear): a
    // cached pointer taken under another serial is not to be used.
    uint64_t Serial() const { return serial_; }

    // The instance of the key, or nullptr.
    void* Find(const void* key) const;
    // Adopts a new instance under the key; returns it.
    void* Adopt(const void* key, void* object, void (*destroy)(void*), bool last, std::string_view name);

private:
    struct Entry {
        const void* key;
        void* object;
        void (*destroy)(void*);
        bool last;
        std::string_view name;
    };
    std::vector<Entry> entries_;
    uint64_t serial_;
};

// A scope that is current from its making to its end, and ends its instances while still current.
class EnteredScope : public SingletonScope {
public:
    EnteredScope() : entered_(*this) {}
    ~EnteredScope() { Clear(); }

private:
    Entered entered_;
};

namespace detail {
template <typename T>
std::string_view TypeNameOf() {
    if constexpr (requires { T::TypeName; })
        return T::TypeName;
    else
        return __PRETTY_FUNCTION__;
}
template <typename T>
constexpr bool GoesLast() {
    if constexpr (requires { T::kGoesLast; })
        return T::kGoesLast;
    else
        return false;
}
// Deletes an instance as the very type it was made as (never through a base), so a manager that also
// implements an interface needs no virtual destructor.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdelete-non-virtual-dtor"
template <typename T>
void DeleteAs(void* object) {
    delete static_cast<T*>(object);
}
#pragma GCC diagnostic pop
// One pointer per type (and owner), valid while the scope it was found in keeps its serial.
template <typename T, typename Owner>
struct ScopeCache {
    static inline T* object = nullptr;
    static inline const SingletonScope* scope = nullptr;
    static inline uint64_t serial = 0;
    static inline const char key = 0;
};
}  // namespace detail

// The instance of T in the current scope, made with `make` (returning a new T*) when there is none.
// Owner tells apart two instances of one plain type (two call-back slots of the same signature).
template <typename T, typename Owner = T, typename Make>
T& ScopedInstance(Make&& make) {
    using Cache = detail::ScopeCache<T, Owner>;
    SingletonScope& scope = SingletonScope::Current();
    if (Cache::scope == &scope && Cache::serial == scope.Serial()) return *Cache::object;
    T* found = static_cast<T*>(scope.Find(&Cache::key));
    if (!found) {
        found = make();
        // The constructor may itself have asked for other instances: those are older, as made first.
        scope.Adopt(&Cache::key, found, &detail::DeleteAs<T>, detail::GoesLast<T>(), detail::TypeNameOf<T>());
    }
    Cache::object = found;
    Cache::scope = &scope;
    Cache::serial = scope.Serial();
    return *found;
}

// The state of a static facade, one per scope; Owner is the facade when T is a common type.
template <typename T, typename Owner = T>
T& SessionLocal() {
    return ScopedInstance<T, Owner>([] { return new T(); });
}

// A static member that is session state: `static inline SessionStatic<std::function<void()>, Owner> hook;`
// reads, assigns and calls like the member it replaces, each time in the current scope.
template <typename T, typename Owner>
class SessionStatic {
public:
    T& get() const { return SessionLocal<T, Owner>(); }
    operator T&() const { return get(); }  // NOLINT: reads as the value
    T* operator->() const { return &get(); }
    template <typename V>
    const SessionStatic& operator=(V&& value) const {
        get() = std::forward<V>(value);
        return *this;
    }
    explicit operator bool() const { return static_cast<bool>(get()); }
    template <typename... A>
    decltype(auto) operator()(A&&... args) const {
        return get()(std::forward<A>(args)...);
    }
};

template <typename T>
class PlainSingleton : public ISingleton {
public:
    static T& Instance() {
        return ScopedInstance<T>([] { return new T(); });
    }
    // There is an instance in the current scope.
    static bool Exists() { return SingletonScope::Current().Find(&detail::ScopeCache<T, T>::key) != nullptr; }

protected:
    PlainSingleton() = default;
};

// T declares `static constexpr std::string_view TypeName = "...";` (the object's name when created).
template <typename T, typename Base = Behaviour>
class SceneSingleton : public Base {
public:
    static T* Instance() {
        if (T* found = Current()) return found;
        auto& world = Engine::Get().world();
        if (T* found = world.FindObjectOfType<T>()) {
            Remember(found);
            return found;
        }
        auto* host = world.CreateObject(std::string(T::TypeName));
        T* made = host->AddComponent<T>();
        if (made->IsAlive()) Remember(made);
        return Current();
    }
    // The instance if there is one now, without searching or creating.
    static T* Current() { return instance_.get(); }

    void Awake() override { CheckDuplicate(); }

protected:
    // The duplicate check: a component that is not the instance destroys itself and its object.
    // Returns false when it did.
    bool CheckDuplicate() {
        T* inst = Instance();
        if (inst == static_cast<T*>(this)) return true;
        Log::Warning("has instance destory " + std::string(T::TypeName));
        Engine::Get().world().Destroy(&this->gameObject());
        return false;
    }

private:
    static void Remember(T* instance) { instance_ = instance; }
    // Not scope state: the component lives in its engine's scene, which the session owns, and the
    // handle reads as empty once the component or its object is gone.
    static inline Handle<T> instance_;
};

}  // namespace engine
