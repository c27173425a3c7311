#pragma once
// Looking up a window's controls by path and binding its buttons while it is open.
#include <functional>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/UI.h"

namespace windowctl {

// The component at the path under the window's root; a missing one is logged with the window's name.
template <typename T>
T* Control(engine::GameObject& root, const char* path, std::string_view window) {
    engine::GameObject* o = root.Find(path);
    T* c = o ? o->GetComponent<T>() : nullptr;
    if (!c) engine::Log::Error(std::string(window) + ": no control at " + path);
    return c;
}

// The object at the path under the window's root; a missing one is logged with the window's name.
inline engine::GameObject* Object(engine::GameObject& root, const char* path, std::string_view window) {
    engine::GameObject* o = root.Find(path);
    if (!o) engine::Log::Error(std::string(window) + ": no object at " + path);
    return o;
}

inline void Bind(engine::Button* b, std::function<void()> fn) {
    if (!b) return;
    b->RemoveAllListeners();
    b->AddListener(std::move(fn));
}

inline void Unbind(engine::Button* b) {
    if (b) b->RemoveAllListeners();
}

}  // namespace windowctl
