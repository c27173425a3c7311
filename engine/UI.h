#pragma once
// The UI's state: rectangles on a canvas of 750 x 1334 reference units upright, 1200 x 675 in a window
// wider than tall (origin at the centre, y up),
// images with fill, and the hit test that finds UI under a screen point. Drawing is the renderer's.
#include <glm/glm.hpp>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Tween.h"

namespace engine {

class World;

class RectTransform : public Behaviour {
public:
    glm::vec2 size{100.0f, 100.0f};
    glm::vec2 pivot{0.5f, 0.5f};
    // The rectangle in canvas units: lower-left corner and size, placed at the object's position.
    glm::vec4 CanvasRect() const;
    void Load(const nlohmann::json& values, std::string& error) override;
};

enum class FillMethod { None, Horizontal, Radial };

class Image : public Behaviour, public Fadeable {
public:
    std::string sprite;
    std::string atlas;
    glm::vec4 color{1.0f};
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;
    bool raycastTarget = true;
    float Alpha() const override { return color.a; }
    void SetAlpha(float a) override { color.a = a; }
    void Load(const nlohmann::json& values, std::string& error) override;
};

// Fades a whole UI tree.
class CanvasGroup : public Behaviour, public Fadeable {
public:
    float alpha = 1.0f;
    bool interactable = true;  // false: the buttons under the group still catch taps but do nothing
    bool blocksRaycasts = true;  // false: nothing under the group takes taps (it is drawn as before)
    float Alpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
};

// A tap target of the UI with click listeners.
class Button : public Behaviour {
public:
    bool interactable = true;
    void AddListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }
    // Sent by a click to the button's object, then to each one above it until one takes it.
    static constexpr const char* kClickMessage = "ButtonClick";
    // Whether a tap does anything now: the button is on, interactable and under no group that is not.
    bool TakesTaps() const;
    // What a tap on the button does: the click message, then each listener in order, unless it does
    // not take taps now.
    void Click();

private:
    std::vector<std::function<void()>> listeners_;
};

// Pointer events of an object handed to listeners, entry by entry, the way a template binds them.
enum class EventTriggerType { PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick };

class EventTrigger : public Behaviour {
public:
    using Handle = uint64_t;  // names a listener so it can be removed (functions cannot be compared)
    struct Listener {
        Handle id;
        std::function<void()> fn;
    };
    struct Entry {
        EventTriggerType eventID;
        std::vector<Listener> callback;
    };
    std::vector<Entry> triggers;
    // Calls every listener of every entry of that type.
    void Invoke(EventTriggerType type);
    Handle NextHandle() { return ++lastHandle_; }

private:
    Handle lastHandle_ = 0;
};

class UiHit {
public:
    static constexpr float kReferenceWidth = 750.0f;
    static constexpr float kReferenceHeight = 1334.0f;
    // A window wider than tall lays the controls out on a short, wide canvas of its own, so they are
    // scaled to the window's height instead of shrinking to a third of it in the upright column.
    static constexpr float kLandscapeWidth = 1200.0f;
    static constexpr float kLandscapeHeight = 675.0f;
    static bool Landscape(const glm::vec2& screenSize) { return screenSize.x > screenSize.y; }
    // The reference canvas for a screen of that shape: 750 x 1334 upright, 1200 x 675 in landscape.
    static glm::vec2 ReferenceSize(const glm::vec2& screenSize);
    // The reference canvas fits inside the screen whole, centred; the screen's extra width or height
    // shows more canvas around it. Pixels per canvas unit:
    static float CanvasScale(const glm::vec2& screenSize);
    // The canvas units the screen shows (at least the reference canvas).
    static glm::vec2 CanvasSize(const glm::vec2& screenSize);
    // A screen point (pixels, origin bottom left) in canvas units (origin at the centre).
    static glm::vec2 ScreenToCanvas(const glm::vec2& screen);
    static glm::vec2 CanvasToScreen(const glm::vec2& canvas);
    // Whether an object sits under a canvas group that lets taps through.
    static bool RaycastsBlockedAbove(const GameObject& o);
    // Whether an active image that takes taps lies under the screen point.
    static bool AnyAt(const World& world, const glm::vec2& screen);
    // The one top-most image that takes taps under the screen point within a layer (the last drawn,
    // depth first), or nullptr.
    static Image* TopMostAt(GameObject& layer, const glm::vec2& screen);
};

}  // namespace engine
