// munchlane: the windowed game. The same launcher and logic as the headless runner, stepped in fixed
// 1/60 s steps (up to 4 per drawn frame) and drawn with the OpenGL backend. With --script the
// scenario runs in the window through the same step-by-step runner as headless, its taps, clicks and
// keys sent as the window's own events, so a script plays here exactly as munchlane-sim plays it.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include "Boot/PlaySession.h"
#include "SDK/Services/AnalyticsRecorder.h"
#include "Scenario/Scenario.h"
#include "Scenario/ScriptRun.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GlRenderer.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Png.h"
#include "engine/PrivateFiles.h"
#include "engine/SaveLock.h"
#include "engine/Window.h"
#include "FrameLoop.h"
#include "WindowArgs.h"
#include "WindowBench.h"

namespace {

// A scenario's presses and keys go in as the window's events, read by the window's pump like a real mouse's.
class WindowFeed : public InputFeed {
public:
    explicit WindowFeed(engine::Window& window) : window_(window) {}
    void Press(const glm::vec2& pixel) override { window_.PostClick(pixel); }
    void Key(const std::string& name) override { window_.PostKey(name); }
    void Pointer(engine::PointerPhase phase, const glm::vec2& pixel) override { window_.PostPointer(phase, pixel); }
    void Wheel(const glm::vec2& pixel, float steps) override { window_.PostWheel(pixel, steps); }
    void Resize(int width, int height) override { window_.Resize(width, height); }

private:
    engine::Window& window_;
};

bool Screenshot(engine::Engine& eng, const std::filesystem::path& file) {
    engine::PixelImage img;
    if (!eng.renderer().ReadPixels(img)) return false;
    if (!engine::SavePng(img, file)) return false;
    engine::Log::Info("screenshot: " + file.string());
    return true;
}

// Everything a windowed run keeps while its frames go on, on the heap: the browser runs the frames
// from its animation callback after main has returned. Members go in the reverse of their order.
struct WindowRun {
    engine::Window window;
    std::unique_ptr<PlaySession> session;
    std::unique_ptr<WindowFeed> feed;
    std::unique_ptr<Scenario> scenario;
    std::optional<ScriptRun> runner;
    std::optional<engine::ScopedWallClockFollowing> steppedClock;
    std::unique_ptr<FrameLoop> loop;
    std::string dump, screenshot;
    bool memoryReport = false;
    int exitCode = 0;

    // After the last frame: the script's outcome, the dump, the screenshot and the memory report; the exit code.
    int Finish() {
        int code = 0;
        engine::Engine& eng = session->engine();
        if (runner && runner->Failed()) {
            std::fprintf(stderr, "munchlane: %s\n", runner->outcome().message.c_str());
            code = 1;
        }
#if defined(__EMSCRIPTEN__)
        // The page has no files to write: after a script or counted frames the state goes to the
        // console as one line, and the page keeps it.
        if (runner || loop->counted()) {
            std::string line = engine::DumpJson(scenario->Dump());
            std::printf("munchlane-dump %s\n", line.c_str());
            std::fflush(stdout);
        }
#endif
        if (!dump.empty()) {
            std::string text = engine::DumpJson(scenario->Dump(), 1) + "\n";  // text that is not UTF-8 as U+FFFD
            if (dump == "-") {
                std::fputs(text.c_str(), stdout);
            } else if (std::FILE* f = std::fopen(dump.c_str(), "w")) {
                std::fputs(text.c_str(), f);
                std::fclose(f);
            } else {
                std::fprintf(stderr, "munchlane: --dump %s cannot be written\n", dump.c_str());
                code = code ? code : 2;
            }
        }
        if (!screenshot.empty() && !Screenshot(eng, screenshot)) code = code ? code : 1;
        if (memoryReport) loop->PrintMemoryReport();
        return code;
    }
};

// One game per save: a second start on a save in use says so and goes, as desktop programs do, or
// with --if-running play-unsaved reads the save and writes nothing (no log file, no analytics either:
// they are the running game's). The system drops the lock however this process ends. The log
// (rotating at 1 MB) and analytics.jsonl go beside the save given with --save-dir, else into the
// user's state folder; with --fresh nothing is written anywhere. An exit code when the game may not start.
std::optional<int> TakeSaveAndLog(WindowArgs& args, std::unique_ptr<engine::SaveLock>& saveLock) {
    PlayOptions& play = args.play;
    engine::Log::AddSink(std::make_shared<engine::StderrSink>());
    if (!play.fresh) {
        auto taken = engine::SaveLock::Take(*play.saveDir);
        if (taken.outcome == engine::SaveLock::Outcome::Busy) {
            if (args.ifRunning != "play-unsaved") {
                engine::Log::Error("munchlane: " + taken.message + "; quitting");
                engine::Window::ShowMessage("Munchlane is already running",
                                            "Munchlane is already running with this save (" + args.saveDir +
                                                ").\n\nSwitch to the game that is open, or close it first.");
                return 3;
            }
            engine::Log::Warning("munchlane: " + taken.message + "; playing without saving");
            play.saveReadOnly = true;
        } else if (taken.outcome == engine::SaveLock::Outcome::Failed) {
            engine::Log::Error("munchlane: " + taken.message + "; going on without the lock");
        }
        saveLock = std::move(taken.lock);
    }
    if (play.fresh || play.saveReadOnly) {
        // The GL driver keeps compiled shaders in the user's cache folder; a fresh run leaves no trace.
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    } else {
        std::filesystem::path stateDir = args.saveDirGiven ? std::filesystem::path(args.saveDir) : engine::paths::StateDir();
        std::string folderError;
        if (!engine::files::MakePrivateFolder(stateDir, folderError))
            engine::Log::Error("munchlane: cannot make the log's folder: " + folderError);
        engine::Log::AddSink(
            std::make_shared<engine::FileSink>((stateDir / "munchlane.log").string(), engine::FileSink::kRotateBytes));
        QuibGames::Bundles::Services::AnalyticsRecorder::Instance().SetFile(stateDir / "analytics.jsonl");
    }
    return std::nullopt;
}

// Opens the window and boots the game in it, with the OpenGL renderer; an exit code when either fails.
std::optional<int> BootInWindow(const WindowArgs& args, WindowRun& run, engine::GlRenderer*& gl) {
    // Read by the driver when the window's context is made.
    if (args.threads > 0) setenv("LP_NUM_THREADS", std::to_string(args.threads).c_str(), 1);
    engine::Window& window = run.window;
    if (!window.Open(args.window)) {
        std::fprintf(stderr, "munchlane: no window could be opened; munchlane-sim runs the game headless.\n");
        return 1;
    }
    engine::Camera::ScreenSize() = {static_cast<float>(window.width()), static_cast<float>(window.height())};
    auto renderer = std::make_unique<engine::GlRenderer>();
    gl = renderer.get();
    // A frame waits for its drawing offscreen, where no swap waits for it, and in the page's measured
    // frames, which run in one go: the browser would draw only after them.
    bool finishEachFrame = window.offscreen();
#if defined(__EMSCRIPTEN__)
    finishEachFrame = finishEachFrame || args.benchFrames > 0;
#endif
    if (!renderer->Init(finishEachFrame)) return 1;
    std::string error;
    run.session = PlaySession::Boot(args.play, error, std::move(renderer), true);
    if (!run.session) {
        std::fprintf(stderr, "munchlane: %s\n", error.c_str());
        return 2;
    }
    run.session->engine().screen().fullscreen = args.window.fullscreen;
    return std::nullopt;
}

// Plays in the window until it closes, the script ends or the frames are counted; the exit code.
int RunWindow(WindowArgs& args, std::unique_ptr<WindowRun> run) {
    engine::Engine& eng = run->session->engine();
    run->dump = args.dump;
    run->screenshot = args.screenshot;
    run->memoryReport = args.memoryReport;
    run->feed = std::make_unique<WindowFeed>(run->window);
    run->scenario = std::make_unique<Scenario>(*run->session);
    if (!args.commands.empty()) run->runner.emplace(*run->scenario, std::move(args.commands), *run->feed);
    // A script or counted frames run faster than real time; the wall clock runs with their steps, as in
    // the headless runner, so the hearts recover as they did when the run was recorded.
    if ((args.frames > 0 || run->runner) && !args.play.clockStart)
        run->steppedClock.emplace(eng.clock(), engine::WallClock::NowMicros());
    FrameLoopOptions loopOptions;
    loopOptions.frames = args.frames;
    loopOptions.stepsPerFrame = args.stepsPerFrame;
    loopOptions.memoryReport = args.memoryReport;
    run->loop = std::make_unique<FrameLoop>(run->window, eng, run->runner ? &*run->runner : nullptr, loopOptions);
    // The desktop runs the frames here; the browser from its animation frames, after main has returned.
    std::shared_ptr<WindowRun> running(run.release());
    engine::Window::RunFrames([running] { return running->loop->Frame(); },
                              [running] { running->exitCode = running->Finish(); });
    return running->exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    WindowArgs args;
    if (auto code = ParseWindowArgs(argc, argv, args)) return *code;
    std::unique_ptr<engine::SaveLock> saveLock;
    if (auto code = TakeSaveAndLog(args, saveLock)) return *code;
    auto run = std::make_unique<WindowRun>();
    engine::GlRenderer* gl = nullptr;
    if (auto code = BootInWindow(args, *run, gl)) return *code;
    if (args.benchFrames > 0) return RunBench(run->window, *run->session, *gl, args.benchFrames);
    return RunWindow(args, std::move(run));
}

#if defined(__EMSCRIPTEN__)
// The page calls this when the browser refuses its storage (private mode, a full quota, IndexedDB
// failing): the game plays on in memory and the player is told once, on screen, that progress is
// not being saved.
extern "C" EMSCRIPTEN_KEEPALIVE void munchlane_storage_refused() {
    if (engine::Engine* eng = engine::Engine::TryGet()) eng->prefs().ReportNotKept("the browser refuses the page's storage");
}
#endif
