#pragma once
// Process-wide single instances, for the game and the service layer alike (each names them in its
// own namespace). PlainSingleton<T> is made on first use and kept for the process. SceneSingleton<T>
// is a component: the first active one found in the scene, or a new object named after the type that
// carries one; a second one made later destroys itself and its object with a warning.
#include <memory>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

class ISingleton {};

template <typename T>
class PlainSingleton : public ISingleton {
public:
    static T& Instance() {
        if (!_instance) _instance.reset(new T());
        return *_instance;
    }
    static bool Exists() { return _instance != nullptr; }

protected:
    PlainSingleton() = default;

private:
    static inline std::unique_ptr<T> _instance;
};

// T declares `static constexpr std::string_view TypeName = "...";` (the object's name when created).
template <typename T, typename Base = Behaviour>
class SceneSingleton : public Base {
public:
    static T* Instance() {
        if (T* found = _Instance.get()) return found;
        auto& world = Engine::Get().world();
        if (T* found = world.FindObjectOfType<T>()) {
            _Instance = found;
            return found;
        }
        auto* host = world.CreateObject(std::string(T::TypeName));
        T* made = host->AddComponent<T>();
        if (made->IsAlive()) _Instance = made;
        return _Instance.get();
    }
    // The instance if there is one now, without searching or creating.
    static T* Current() { return _Instance.get(); }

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
    static inline Ref<T> _Instance;
};

}  // namespace engine
