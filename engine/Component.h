#pragma once
// Components attach to scene objects; behaviours also receive the frame loop's calls.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/Object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    // Reads the values a template sets on this component; a bad value is logged by the caller's context.
    virtual void Load(const nlohmann::json& values, std::string& error);
    bool HasOwner() const { return owner_ != nullptr; }

private:
    friend class GameObject;
    void MarkDestroyedByOwner() { MarkDestroyed(); }
    GameObject* owner_ = nullptr;
};

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Called when the component is added to an active object (or when its object first becomes active).
    virtual void Awake() {}
    virtual void OnEnable() {}
    // Called once, before the first Update this behaviour receives.
    virtual void Start() {}
    // The world calls Update on started behaviours each frame; one without an Update of its own is
    // called once and then left out.
    virtual void Update() { updateIsEmpty_ = true; }
    virtual void OnDisable() {}
    // Called when the object is freed at the end of the frame in which it was destroyed.
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationFocus(bool /*focus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    // A message by method name (the native side reaches objects this way); true when handled.
    virtual bool OnMessage(const std::string& /*method*/) { return false; }

private:
    friend class GameObject;
    friend class World;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool updateIsEmpty_ = false;
    uint64_t order_ = 0;      // registration order: the order of the frame loop's Update calls
    bool inRunning_ = false;  // on the world's list of behaviours whose Update runs
    bool queued_ = false;     // waiting for the world to look at whether its Update runs
};

}  // namespace engine
