/*
 * Turns the events queued since the last frame into this frame's events and folds the pointer
 * events, in order, into the list of touches. BeginFrame must run once per frame, before the
 * queries: a second call replaces the events.
 */
#include "engine/Input.h"

#include <SDL_keyboard.h>

#include <algorithm>

namespace engine {

void Input::BeginFrame() {
    // Touches that ended last frame are gone now.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) { return t.phase == PointerPhase::Up || t.phase == PointerPhase::Cancel; }),
                   touches_.end());
    // A moved-from vector's content is unspecified, so each queue is cleared before reuse.
    pointers_ = std::move(queuedPointers_);
    queuedPointers_.clear();
    keys_ = std::move(queuedKeys_);
    queuedKeys_.clear();
    wheels_ = std::move(queuedWheels_);
    queuedWheels_.clear();
    // Down and Up in one frame leave one touch with phase Up, readable until the next BeginFrame
    // drops it.
    for (auto& e : pointers_) {
        auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == e.id; });
        if (e.phase == PointerPhase::Down) {
            if (it == touches_.end()) {
                touches_.push_back({e.id, e.position, e.position, PointerPhase::Down});
            } else {
                *it = {e.id, e.position, e.position, PointerPhase::Down};
            }
        } else if (it != touches_.end()) {
            // A move without a touch of its id, such as a hovering mouse, starts none.
            it->position = e.position;
            it->phase = e.phase;
        }
    }
}

bool Input::KeyPressed(const std::string& key) const {
    return std::any_of(keys_.begin(), keys_.end(), [&](const KeyEvent& k) { return k.down && k.key == key; });
}

std::string Input::KeyName(const std::string& name) {
    SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    if (key == SDLK_UNKNOWN) return "";
    const char* n = SDL_GetKeyName(key);
    return n ? n : "";
}

}  // namespace engine
