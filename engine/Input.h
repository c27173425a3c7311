#pragma once
// Input as plain data: pointer (mouse and touch) and key events. The app or a test pushes events;
// at the start of each frame the queued events become that frame's events, none dropped.
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

enum class PointerPhase { Down, Move, Up, Cancel };

struct PointerEvent {
    int id = 0;  // 0 is the mouse, also the first touch
    PointerPhase phase = PointerPhase::Down;
    glm::vec2 position{0.0f};  // window pixels, origin at the top left
};

struct KeyEvent {
    std::string key;  // "Escape", "F12", "A", ...
    bool down = true;
};

// The mouse wheel: steps away from the user are positive (zoom in), at the pointer's window pixel.
struct WheelEvent {
    glm::vec2 position{0.0f};
    float steps = 0;
};

struct Touch {
    int id = 0;
    glm::vec2 position{0.0f};
    glm::vec2 startPosition{0.0f};
    PointerPhase phase = PointerPhase::Down;
};

class Input {
public:
    void Push(const PointerEvent& e) { queuedPointers_.push_back(e); }
    void Push(const KeyEvent& e) { queuedKeys_.push_back(e); }
    void Push(const WheelEvent& e) { queuedWheels_.push_back(e); }

    // Moves the queued events into this frame and updates the touches held down.
    void BeginFrame();

    const std::vector<PointerEvent>& PointerEvents() const { return pointers_; }
    const std::vector<KeyEvent>& KeyEvents() const { return keys_; }
    const std::vector<WheelEvent>& WheelEvents() const { return wheels_; }
    const std::vector<Touch>& Touches() const { return touches_; }
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    bool KeyPressed(const std::string& key) const;
    // The name the keyboard reports for the key called name, in any case ("escape" gives "Escape"),
    // or "" when no key is called so. The names are SDL's, so a script's key and a real one match.
    static std::string KeyName(const std::string& name);

private:
    std::vector<PointerEvent> queuedPointers_, pointers_;
    std::vector<KeyEvent> queuedKeys_, keys_;
    std::vector<WheelEvent> queuedWheels_, wheels_;
    std::vector<Touch> touches_;
};

}  // namespace engine
