/*
 * Owns an SDL window with its OpenGL context, feeds SDL's events to the engine and drives the
 * frame loop. Open comes first; after that Apply brings the window in line with the screen
 * settings, PumpEvents empties the event queue, and Swap shows the picture. The Post methods put
 * made-up events on the same SDL queue, so they take effect at the next PumpEvents and go through
 * the same handling as real input. SDL counts mouse positions in window points while width() and
 * height() are drawable pixels, so positions are scaled on the way in and scaled back when posted.
 */
#include "engine/Window.h"

#include <SDL.h>
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include <exception>

#include "engine/Log.h"

namespace engine {
namespace {
std::string KeyName(SDL_Keycode key) {
    const char* n = SDL_GetKeyName(key);
    return n ? n : "";
}
}  // namespace

// The context goes first, while the window it was made for still exists.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (window_ || context_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Returns false at the first step that fails, with the reason logged. A window whose context could
// not be made stays in window_ until the destructor.
bool Window::Open(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("window: no video: ") + SDL_GetError());
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    offscreen_ = driver && std::string(driver) == "offscreen";
#if defined(__EMSCRIPTEN__)
    // The browser's WebGL 2 is OpenGL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    // The attributes have to be set before SDL_CreateWindow and SDL_GL_CreateContext, which read
    // them; set later they would not change this window.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // ALLOW_HIGHDPI lets the drawable have more pixels than the window has points, which is why
    // the mouse code has to scale.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Remembered so that the first Apply does not switch to a mode the window already has.
    appliedFullscreen_ = options.fullscreen;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    if (!window_) {
        Log::Error(std::string("window: cannot create it: ") + SDL_GetError());
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        Log::Error(std::string("window: no OpenGL 3.3 context: ") + SDL_GetError());
        return false;
    }
    return true;
}

// Can be called again and again: the swap interval and the fullscreen mode are touched only when
// the setting differs from the one last applied.
void Window::Apply(const ScreenSettings& screen) {
    if (screen.neverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
    if (appliedSync_ != screen.vSyncCount) {
        appliedSync_ = screen.vSyncCount;
        // Any positive count means an interval of 1, so 2 also waits for a single refresh.
        SDL_GL_SetSwapInterval(screen.vSyncCount > 0 ? 1 : 0);
    }
    // The new mode is recorded only when SDL accepts it, so a refused change is tried again at the
    // next Apply.
    if (window_ && appliedFullscreen_ != screen.fullscreen) {
        // The desktop's own mode: no mode change, the canvas simply gets the whole display.
        if (SDL_SetWindowFullscreen(window_, screen.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
            appliedFullscreen_ = screen.fullscreen;
        else
            Log::Error(std::string("window: fullscreen could not be changed: ") + SDL_GetError());
    }
}

bool Window::PumpEvents(Engine& engine) {
    SDL_Event e;
    bool keepGoing = true;
    // Mouse positions come in window points; the game measures in drawable pixels (they differ on
    // high-density screens).
    int pw = 0, ph = 0;
    if (window_) SDL_GetWindowSize(window_, &pw, &ph);
    // A window 800 points wide with a 1600 pixel drawable gives sx = 2, so a click at x = 100
    // becomes 200. Without a window, or with a zero size, the factor is 1. Only the scale changes:
    // y still counts down from the top, as SDL reports it.
    float sx = pw > 0 ? static_cast<float>(width()) / static_cast<float>(pw) : 1.0f;
    float sy = ph > 0 ? static_cast<float>(height()) / static_cast<float>(ph) : 1.0f;
    auto pixel = [&](float x, float y) { return glm::vec2(x * sx, y * sy); };
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            // The loop goes on after a quit, so events queued behind it are still handled before
            // false is returned.
            case SDL_QUIT: keepGoing = false; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine.SetFocus(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine.SetFocus(false);
                // Minimised or hidden is a pause; shown or restored again is the resume. Each is told
                // once, however many of these events the window manager sends.
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN) {
                    if (!paused_) {
                        paused_ = true;
                        engine.SetPaused(true);
                    }
                }
                if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                    e.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
                    if (paused_) {
                        paused_ = false;
                        engine.SetPaused(false);
                    }
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // SDL can also make mouse events out of touches. These are dropped because the
                // finger cases below push each touch themselves, and it would otherwise arrive
                // twice.
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                    engine.input().Push(PointerEvent{0, e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                                                     pixel(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
                break;
            case SDL_MOUSEMOTION:
                // Motion counts only while the left button is held; plain hovering pushes nothing.
                if ((e.motion.state & SDL_BUTTON_LMASK) && e.motion.which != SDL_TOUCH_MOUSEID)
                    engine.input().Push(PointerEvent{0, PointerPhase::Move,
                                                     pixel(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                // Fingers after the first; the first one arrives as the mouse.
                PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                     : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                              : PointerPhase::Move;
                // Pointer 0 is the mouse, so fingers start at 1: the low 16 bits of SDL's id plus
                // one, giving 1 to 65536.
                int id = 1 + static_cast<int>(e.tfinger.fingerId & 0xFFFF);
                // Finger positions are fractions of the window, so they are multiplied by the
                // drawable size directly rather than sent through pixel().
                engine.input().Push(PointerEvent{id, phase, glm::vec2(e.tfinger.x * static_cast<float>(width()),
                                                                       e.tfinger.y * static_cast<float>(height()))});
                break;
            }
            case SDL_MOUSEWHEEL: {
                // A flipped wheel reports the opposite sign; negating it gives both kinds of wheel
                // the same direction. preciseY keeps the fractions that the whole-number y loses.
                float steps = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY;
                if (steps != 0)
                    engine.input().Push(WheelEvent{pixel(static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY)),
                                                   steps});
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // F11 and Alt+Enter turn fullscreen over; the game never sees them.
                SDL_Keycode key = e.key.keysym.sym;
                bool toggle = key == SDLK_F11 || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT));
                if (toggle) {
                    // Only the setting changes here; the window follows when Apply next sees it.
                    // Repeats are ignored, or holding the key would keep switching back and forth.
                    if (e.type == SDL_KEYDOWN && !e.key.repeat) engine.screen().fullscreen = !engine.screen().fullscreen;
                    break;
                }
                // Without the repeats, a held key reaches the game as one press and one release.
                if (!e.key.repeat) engine.input().Push(KeyEvent{KeyName(key), e.type == SDL_KEYDOWN});
                break;
            }
            default: break;
        }
    }
    return keepGoing;
}

#if defined(__EMSCRIPTEN__)
namespace {
// Lives on the heap because the browser calls back long after RunFrames has returned.
struct BrowserFrames {
    std::function<bool()> frame;
    std::function<void()> done;
};

void BrowserFrame(void* arg) {
    auto* frames = static_cast<BrowserFrames*>(arg);
    try {
        // True leaves the main loop running. On false, done runs once and control falls through to
        // the cancel below.
        if (frames->frame()) return;
        frames->done();
    } catch (const std::exception& e) {
        // Nothing is left above this frame to catch it: the page stops with the reason in its console.
        Log::Error(std::string("window: the frames stopped: ") + e.what());
    }
    // The page keeps its last picture: the run (its window and GL context among it) stays, only the
    // frames stop.
    emscripten_cancel_main_loop();
}
}  // namespace

// A rate of 0 leaves the timing to the browser's animation frames, and the final false makes this
// call return at once. Whatever the call-backs refer to must therefore outlive the caller's scope.
void Window::RunFrames(std::function<bool()> frame, std::function<void()> done) {
    emscripten_set_main_loop_arg(BrowserFrame, new BrowserFrames{std::move(frame), std::move(done)}, 0, false);
}
#else
// Here the call blocks until frame returns false, and an exception from a frame passes on to the
// caller.
void Window::RunFrames(std::function<bool()> frame, std::function<void()> done) {
    while (frame()) {
    }
    done();
}
#endif

uint64_t Window::PerformanceTicks() { return SDL_GetPerformanceCounter(); }

uint64_t Window::PerformanceTicksPerSecond() { return SDL_GetPerformanceFrequency(); }

// Uses the inverse of the scale in PumpEvents and rounds to whole points: with 1600 pixels over
// 800 points, pixel 301 becomes point 151 and comes back as 302.
void Window::PostClick(glm::vec2 pixel) {
    // Mouse events count window points; PumpEvents turns them back into drawable pixels.
    int pw = 0, ph = 0;
    if (window_) SDL_GetWindowSize(window_, &pw, &ph);
    float sx = width() > 0 && pw > 0 ? static_cast<float>(pw) / static_cast<float>(width()) : 1.0f;
    float sy = height() > 0 && ph > 0 ? static_cast<float>(ph) / static_cast<float>(height()) : 1.0f;
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        // Zeroed, so which is 0 and not SDL_TOUCH_MOUSEID; PumpEvents would drop the event
        // otherwise.
        SDL_Event e{};
        e.type = type;
        e.button.windowID = window_ ? SDL_GetWindowID(window_) : 0;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<int>(pixel.x * sx + 0.5f);
        e.button.y = static_cast<int>(pixel.y * sy + 0.5f);
        SDL_PushEvent(&e);
    }
}

void Window::PostPointer(PointerPhase phase, glm::vec2 pixel) {
    int pw = 0, ph = 0;
    if (window_) SDL_GetWindowSize(window_, &pw, &ph);
    float sx = width() > 0 && pw > 0 ? static_cast<float>(pw) / static_cast<float>(width()) : 1.0f;
    float sy = height() > 0 && ph > 0 ? static_cast<float>(ph) / static_cast<float>(height()) : 1.0f;
    int x = static_cast<int>(pixel.x * sx + 0.5f), y = static_cast<int>(pixel.y * sy + 0.5f);
    SDL_Event e{};
    if (phase == PointerPhase::Move) {
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = window_ ? SDL_GetWindowID(window_) : 0;
        // PumpEvents ignores motion without the left button, so a posted move has to claim that it
        // is held.
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.type = phase == PointerPhase::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = window_ ? SDL_GetWindowID(window_) : 0;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = phase == PointerPhase::Down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

void Window::PostWheel(glm::vec2 pixel, float steps) {
    int pw = 0, ph = 0;
    if (window_) SDL_GetWindowSize(window_, &pw, &ph);
    float sx = width() > 0 && pw > 0 ? static_cast<float>(pw) / static_cast<float>(width()) : 1.0f;
    float sy = height() > 0 && ph > 0 ? static_cast<float>(ph) / static_cast<float>(height()) : 1.0f;
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = window_ ? SDL_GetWindowID(window_) : 0;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    // The cast drops the fraction, 0.5 becoming 0; PumpEvents reads preciseY, which keeps it.
    e.wheel.y = static_cast<Sint32>(steps);
    e.wheel.preciseY = steps;
    e.wheel.mouseX = static_cast<int>(pixel.x * sx + 0.5f);
    e.wheel.mouseY = static_cast<int>(pixel.y * sy + 0.5f);
    SDL_PushEvent(&e);
}

// Posts only the event and leaves the real window as it is. PumpEvents pauses or resumes the
// engine from it, and posting the same state twice has no further effect.
void Window::PostShown(bool shown) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = window_ ? SDL_GetWindowID(window_) : 0;
    e.window.event = shown ? SDL_WINDOWEVENT_RESTORED : SDL_WINDOWEVENT_MINIMIZED;
    SDL_PushEvent(&e);
}

void Window::PostKey(const std::string& name) {
    // "Alt+Return": the key with the left Alt held.
    const bool alt = name.rfind("Alt+", 0) == 0;
    // "Alt+Return" leaves "Return" with KMOD_LALT as modifier, the pair PumpEvents takes as the
    // fullscreen switch.
    const std::string key = alt ? name.substr(4) : name;
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = window_ ? SDL_GetWindowID(window_) : 0;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.mod = alt ? KMOD_LALT : KMOD_NONE;
        // Takes SDL's own key names, the same ones KeyName gives the game; a name SDL does not
        // know becomes SDLK_UNKNOWN and is posted all the same.
        e.key.keysym.sym = SDL_GetKeyFromName(key.c_str());
        e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
        SDL_PushEvent(&e);
    }
}

// Counts window points, so on a high-density screen width() and height() can come out larger than
// the numbers given here.
void Window::Resize(int width, int height) {
    if (window_ && width > 0 && height > 0) SDL_SetWindowSize(window_, width, height);
}

void Window::Swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

// Asked from SDL at each call, so a resize shows at once; 0 without a window, which is why the
// scaling code tests for it.
int Window::width() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

// Waits until the user closes the box. It has no parent window, so it also works before Open.
bool Window::ShowMessage(const std::string& title, const std::string& text) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr) == 0;
}

}  // namespace engine
