#pragma once
// The platform layer in one place: clock, world, resources, preferences, timers, tweens, input,
// renderer and audio, and the frame loop that steps them. One engine is current at a time.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Preferences.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/Timer.h"
#include "engine/Tween.h"
#include "engine/World.h"

namespace engine {

struct EngineOptions {
    std::vector<std::filesystem::path> contentRoots;
    // The preference store's file; none keeps preferences in memory.
    std::optional<std::filesystem::path> prefsFile;
    // The store is read but never written (another game holds the save).
    bool prefsReadOnly = false;
    std::unique_ptr<Renderer> renderer;  // null backend when empty
    bool openAudio = false;
};

// What the game asks of the display; the windowed app applies it.
struct ScreenSettings {
    bool neverSleep = false;  // keep the screen from dimming or sleeping
    int vSyncCount = 0;       // frames per display refresh; 0 draws as fast as possible
    int targetFrameRate = 60;
    int refreshRate = 60;     // the display's, as the app last read it
    bool fullscreen = false;  // fill the display; F11 and Alt+Enter turn it over in the window
};

// An asynchronous scene load: a few root objects are built per frame.
class SceneLoad {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    const std::string& sceneName() const { return name_; }

private:
    friend class Engine;
    std::string name_;
    std::shared_ptr<const Template> scene;
    size_t next = 0;
    float progress_ = 0;
    bool done_ = false;
};

class Engine {
public:
    static constexpr size_t kRootsPerLoadStep = 8;

    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The current engine; TryGet answers nullptr when there is none.
    static Engine& Get();
    static Engine* TryGet();

    Clock& clock() { return clock_; }
    World& world() { return world_; }
    Resources& resources() { return resources_; }
    Preferences& prefs() { return *prefs_; }
    TweenManager& tweens() { return tweens_; }
    TimerList& timers() { return timers_; }
    Input& input() { return input_; }
    Renderer& renderer() { return *renderer_; }
    AudioDevice& audio() { return audio_; }
    ScreenSettings& screen() { return screen_; }

    // One logic frame of the given length (the fixed step by default).
    void Step(double seconds = Clock::kFixedStep);
    void RunFrames(int frames);
    void RunSeconds(double seconds);
    void Render(int width, int height) { renderer_->Render(world_, width, height); }

    // Scenes are templates of kind "scene" at "Scenes/" + name.
    bool LoadScene(const std::string& name);
    // Builds the first roots at once; the rest a few per frame. nullptr when the scene is missing.
    std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);

    void SetFocus(bool focus);
    void SetPaused(bool paused) { world_.BroadcastPause(paused); }
    // Tells every behaviour the application quits, then flushes the preferences.
    void Quit();
    bool QuitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

private:
    std::shared_ptr<SceneLoad> BeginSceneLoad(const std::string& name);
    void StepLoads();
    void BuildSceneRoots(SceneLoad& load, size_t count);
    void StepRoutineHosts();

    Clock clock_;
    World world_;
    Resources resources_;
    std::unique_ptr<Preferences> prefs_;
    TweenManager tweens_;
    TimerList timers_{clock_};
    Input input_;
    std::unique_ptr<Renderer> renderer_;
    AudioDevice audio_;
    ScreenSettings screen_;
    std::vector<std::shared_ptr<SceneLoad>> loads_;
    bool quitRequested_ = false;
    bool quitDone_ = false;
};

}  // namespace engine
