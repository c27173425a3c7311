#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 core context. Turns SDL events into input events,
// focus changes, the pause (minimised or hidden) and resume, and a quit request for the engine.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/Engine.h"
#include "engine/Input.h"

struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "Munchlane";
    int width = 450;
    int height = 800;
    bool fullscreen = false;
};

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Logs why and returns false when no window or GL context can be had.
    bool Open(const WindowOptions& options);
    // Feeds pending events to the engine; false once the user asked to quit.
    bool PumpEvents(Engine& engine);
    // Queues the events a mouse and a keyboard send, for the next PumpEvents: the left button down
    // and up at a point in drawable pixels from the top left; a key down and up, by its name
    // ("Alt+Return" with the left Alt held).
    void PostClick(glm::vec2 pixel);
    void PostKey(const std::string& name);
    // The left button down, moved while held, or up at a point; the wheel turned by steps at a point.
    void PostPointer(PointerPhase phase, glm::vec2 pixel);
    void PostWheel(glm::vec2 pixel, float steps);
    // The window minimised (false) or restored (true), as the window manager reports it.
    void PostShown(bool shown);
    // Gives the window a new size in screen points (out of fullscreen it shows at once; in fullscreen
    // it is the size the window comes back to); the drawable follows on the next events.
    void Resize(int width, int height);
    // Whether the window is minimised or hidden now (the game was told of the pause).
    bool paused() const { return paused_; }
    // Applies what the game asked of the display (sync, screen saver, fullscreen).
    void Apply(const ScreenSettings& screen);
    void Swap();
    int width() const;
    int height() const;
    // Whether the GL backend must finish each frame (offscreen EGL grows without it).
    bool offscreen() const { return offscreen_; }
    void* glContext() const { return context_; }
    // The platform's high-resolution counter, for pacing real-time frames: its ticks and how many
    // make a second.
    static uint64_t PerformanceTicks();
    static uint64_t PerformanceTicksPerSecond();
    // A message the player must see before the game goes (no window is needed); false when the
    // desktop cannot show one (no display), the text then only goes to the log.
    static bool ShowMessage(const std::string& title, const std::string& text);
    // Calls frame once per drawn frame until it returns false, then done once. The desktop loops
    // here and returns after done; the browser calls frame from its animation frames and returns at
    // once (a C++ exception out of a frame stops the frames there, logged).
    static void RunFrames(std::function<bool()> frame, std::function<void()> done);

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool offscreen_ = false;
    int appliedSync_ = -1;
    bool appliedFullscreen_ = false;
    bool paused_ = false;
};

}  // namespace engine
