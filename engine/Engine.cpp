/*
 * Owns the subsystems, makes itself the current engine and drives one logic frame at a time
 * through Step. Scene loads share one path: BeginSceneLoad clears the old scene, and
 * BuildSceneRoots builds roots from where the load last stopped. A synchronous load finishes in
 * one call, while an asynchronous one stays in loads_ and goes on at each Step.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <cstdlib>

#include "engine/ComponentFactory.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/Routine.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Physics.h"
#include "engine/RenderTarget.h"
#include "engine/Text.h"
#include "engine/UI.h"

namespace engine {
namespace {
Engine* g_current = nullptr;

// Names already registered are left alone, so a maker the game registered earlier under one of
// these names stays, and a second engine changes nothing.
void RegisterEngineComponents() {
    auto& f = ComponentFactory::Instance();
    if (!f.Has("AudioSource")) f.Register<AudioSource>("AudioSource");
    if (!f.Has("RoutineHost")) f.Register<RoutineHost>("RoutineHost");
    if (!f.Has("Text")) f.Register<Text>("Text");
    if (!f.Has("Camera")) f.Register<Camera>("Camera");
    if (!f.Has("BoxCollider")) f.Register<BoxCollider>("BoxCollider");
    if (!f.Has("RectTransform")) f.Register<RectTransform>("RectTransform");
    if (!f.Has("Image")) f.Register<Image>("Image");
    if (!f.Has("CanvasGroup")) f.Register<CanvasGroup>("CanvasGroup");
    if (!f.Has("Button")) f.Register<Button>("Button");
    if (!f.Has("Animator")) f.Register<Animator>("Animator");
    if (!f.Has("ParticleEffect")) f.Register<ParticleEffect>("ParticleEffect");
    if (!f.Has("MeshRenderer")) f.Register<MeshRenderer>("MeshRenderer");
    if (!f.Has("RawImage")) f.Register<RawImage>("RawImage");
}
}  // namespace

Engine::Engine(EngineOptions options) : resources_(std::move(options.contentRoots)) {
    if (g_current) Log::Warning("engine: a second engine replaces the current one");
    g_current = this;
    RegisterEngineComponents();
    prefs_ = options.prefsFile ? std::make_unique<Preferences>(*options.prefsFile, options.prefsReadOnly
                                                                                    ? Preferences::Access::ReadOnly
                                                                                    : Preferences::Access::ReadWrite)
                               : std::make_unique<Preferences>();
    renderer_ = options.renderer ? std::move(options.renderer) : std::make_unique<NullRenderer>();
    if (options.openAudio) audio_.Open();
}

Engine::~Engine() {
    tweens_.KillAll();
    // Free the scene while this engine is still current: components may ask for it as they go.
    for (auto* r : world_.Roots()) world_.Destroy(r);
    world_.FreeDestroyed();
    // Flushed after the scene is freed, so that preferences written by components as they go are
    // saved too.
    prefs_->Flush();
    audio_.Close();
    // If a newer engine has taken over, it stays current.
    if (g_current == this) g_current = nullptr;
}

Engine& Engine::Get() {
    if (!g_current) {
        Log::Error("engine: no engine is running");
        std::abort();
    }
    return *g_current;
}

Engine* Engine::TryGet() { return g_current; }

// The order matters. The clock moves first so that everything after it sees this frame's time.
// Loads come before StartPending and UpdateBehaviours, so roots built now can join in the same
// frame. Destroyed objects are freed only after behaviours, routines, timers and tweens have run,
// and preferences are committed last to take in what all of them wrote.
void Engine::Step(double seconds) {
    clock_.Advance(seconds);
    input_.BeginFrame();
    StepLoads();
    world_.StartPending();
    world_.UpdateBehaviours();
    StepRoutineHosts();
    timers_.Step();
    tweens_.Step(clock_);
    world_.FreeDestroyed();
    prefs_->CommitFrame();
}

void Engine::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

void Engine::RunSeconds(double seconds) {
    // Rounds to the nearest whole frame: 0.01 s is 0.6 of a step and runs one frame, 0.005 s is
    // 0.3 and runs none.
    int frames = static_cast<int>(seconds / Clock::kFixedStep + 0.5);
    RunFrames(frames);
}

void Engine::StepRoutineHosts() {
    // The list is the world's scratch: copy nothing, and read each entry once before a step can
    // change the hosts (a host started meanwhile waits for the next frame, as its routines would).
    const auto& hosts = world_.RoutineHostsToStep();
    for (size_t i = 0, n = hosts.size(); i < n; ++i) {
        RoutineHost* host = hosts[i];
        // An earlier host's step may have destroyed or disabled this one, so both are checked just
        // before its turn.
        if (host->IsAlive() && host->enabled()) host->StepRoutines(clock_);
    }
}

// Builds up to count more roots and leaves load.next at the first one not built. With 20 roots and
// 8 per step, next goes 8, 16, 20 and progress 0.4, 0.8, 1. A scene without children is done at
// once, with no division by zero.
void Engine::BuildSceneRoots(SceneLoad& load, size_t count) {
    const auto& root = load.scene->root();
    auto children = root.find("children");
    size_t total = (children != root.end() && children->is_array()) ? children->size() : 0;
    size_t end = std::min(total, load.next + count);
    for (; load.next < end; ++load.next) {
        world_.DeferAwake();
        GameObject* obj = Template::Build(world_, (*children)[load.next], nullptr, load.scene->path(), load.scene.get(),
                                          {JsonStep::Key("children"), JsonStep::Index(load.next)});
        world_.ResumeAwake(obj);
    }
    load.progress_ = total == 0 ? 1.0f : static_cast<float>(load.next) / static_cast<float>(total);
    if (load.next >= total) {
        load.done_ = true;
        load.progress_ = 1.0f;
    }
}

std::shared_ptr<SceneLoad> Engine::BeginSceneLoad(const std::string& name) {
    // Looked up before anything is destroyed, so a missing scene leaves the current one standing.
    auto scene = resources_.LoadScene("Scenes/" + name);
    if (!scene) {
        Log::Error("scene not found: Scenes/" + name);
        return nullptr;
    }
    world_.DestroySceneObjects();
    world_.SetSceneName(name);
    auto load = std::make_shared<SceneLoad>();
    load->name_ = name;
    load->scene = scene;
    return load;
}

bool Engine::LoadScene(const std::string& name) {
    auto load = BeginSceneLoad(name);
    // The largest size_t means all roots. It relies on a fresh load starting at next = 0; with any
    // other start the sum in BuildSceneRoots would wrap around.
    if (load) BuildSceneRoots(*load, static_cast<size_t>(-1));
    return load != nullptr;
}

std::shared_ptr<SceneLoad> Engine::LoadSceneAsync(const std::string& name) {
    auto load = BeginSceneLoad(name);
    if (!load) return nullptr;
    BuildSceneRoots(*load, kRootsPerLoadStep);
    // A scene of eight roots or fewer is already finished here and never enters loads_.
    if (!load->done_) loads_.push_back(load);
    return load;
}

void Engine::StepLoads() {
    // Iterates over a copy because building a root can run component code that starts another
    // load, and a push to loads_ would invalidate the loop. Such a load waits for the next frame.
    auto loads = loads_;
    for (auto& l : loads) BuildSceneRoots(*l, kRootsPerLoadStep);
    loads_.erase(std::remove_if(loads_.begin(), loads_.end(), [](auto& l) { return l->done_; }), loads_.end());
}

void Engine::SetFocus(bool focus) { world_.BroadcastFocus(focus); }

void Engine::Quit() {
    if (quitDone_) return;
    // Set before the broadcast, so a behaviour that calls Quit in answer returns at once. It is
    // separate from quitRequested_ because RequestQuit sets only that one, and a later Quit must
    // still broadcast and flush.
    quitDone_ = true;
    quitRequested_ = true;
    world_.BroadcastQuit();
    prefs_->Flush();
}

}  // namespace engine
