// munchlane: the windowed game. The same launcher and logic as the headless runner, stepped in fixed
// 1/60 s steps (up to 4 per drawn frame) and drawn with the OpenGL backend. With --script the
// scenario runs in the window through the same step-by-step runner as headless, its taps, clicks and
// keys sent as the window's own events, so a script plays here exactly as munchlane-sim plays it.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <optional>
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include "Battle/LevelMgr.h"
#include "Boot/PlaySession.h"
#include "SDK/Services/AnalyticsRecorder.h"
#include "Scenario/Scenario.h"
#include "Scenario/ScriptRun.h"
#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GlRenderer.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Png.h"
#include "engine/PrivateFiles.h"
#include "engine/SaveLock.h"
#include "engine/Window.h"
#include "ArgChecks.h"
#include "FrameLoop.h"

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

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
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

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Munchlane: a colour-matching puzzle with animals and food."};
    app.set_version_flag("--version", std::string("munchlane ") + MUNCHLANE_VERSION);
    std::string saveDir = engine::paths::DataDir().string();
    std::string size = "450x800";
    bool fullscreen = false;
    int frames = 0;
    int benchFrames = 0;
    std::string screenshot, script, dump;
    int stepsPerFrame = 1;
    PlayOptions play;
    int level = 0;
    uint64_t seed = 0;
    auto* saveDirOpt = app.add_option("--save-dir", saveDir, "Folder of the preference store, the log and analytics.jsonl")
                           ->capture_default_str();
    app.add_flag("--fresh", play.fresh, "Start from an empty save kept in memory; nothing is written (no save, no log file)");
    std::string ifRunning = "quit";
    app.add_option("--if-running", ifRunning,
                   "When another game is running with this save: quit (exit code 3), or play-unsaved (read the "
                   "save, write nothing)")
        ->check(CLI::IsMember({"quit", "play-unsaved"}))
        ->capture_default_str();
    app.add_flag("--skip-guides", play.skipGuides, "Every guide counts as finished");
    auto* levelOpt = app.add_option("--level", level, "The saved level before boot")
                         ->transform(argcheck::WholeNumber(1, 100000));
    auto* seedOpt = app.add_option("--seed", seed, "The random seed")->transform(argcheck::Seed());
    std::string layouts, adsScript;
    app.add_option("--layouts", layouts, "A layout file that replaces the level list")->check(CLI::ExistingFile);
    app.add_option("--ads-script", adsScript,
                   "A JSON list of scripted ad outcomes (\"load:fill\", \"load:fail:<text>\", \"show:complete\", "
                   "\"show:close-early\", \"show:fail:<text>\")")
        ->check(CLI::ExistingFile);
    int diamonds = 0;
    auto* diamondsOpt = app.add_option("--diamonds", diamonds, "The saved diamonds before boot")
                            ->transform(argcheck::WholeNumber(0, 1000000000));
    app.add_option("--script", script, "Run a scenario script in the window (its taps go through SDL)");
    std::string clock;
    app.add_option("--clock", clock,
                   std::string("The local date and time the wall clock starts at, or now (default: ") +
                       PlaySession::kScriptClock + " with --script and --fresh, so a run is the same at any hour; else now)")
        ->check(argcheck::ClockTime());
    app.add_option("--dump", dump, "With --script: write the state as JSON when it ends (- for standard output)");
    app.add_option("--steps-per-frame", stepsPerFrame,
                   "With --script or --frames: logic steps per drawn frame, each reading the input sent before it")
        ->transform(argcheck::WholeNumber(1, 600))
        ->capture_default_str();
    app.add_option("--window", size, "Window size as WIDTHxHEIGHT")->check(argcheck::WindowSize())->capture_default_str();
    app.add_flag("--fullscreen", fullscreen, "Fill the screen");
    app.add_option("--frames", frames, "Quit after this many drawn frames, stepped exactly (0: run until closed, in real time)")
        ->transform(argcheck::WholeNumber(0, 1000000000))
        ->capture_default_str();
    app.add_option("--screenshot", screenshot, "Write the last drawn frame as PNG when quitting");
    app.add_option("--bench-frames", benchFrames,
                   "Draw N frames of a full board in mid-play and N empty frames; print both medians and their ratio")
        ->transform(argcheck::WholeNumber(1, 100000));
    int threads = 0;
    app.add_option("--threads", threads,
                   "Rasteriser threads of the software GL driver (llvmpipe's LP_NUM_THREADS; 1 is a laptop without a "
                   "GPU; 0 leaves the driver's own choice)")
        ->transform(argcheck::WholeNumber(0, 64))
        ->capture_default_str();
    bool memoryReport = false;
    app.add_flag("--memory-report", memoryReport,
                 "Print the resident memory every 2000 frames, after the first level ended and at the end");
    argcheck::ShowEveryDefault(app);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    engine::WindowOptions wo;
    std::sscanf(size.c_str(), "%dx%d", &wo.width, &wo.height);  // checked by its option
    wo.fullscreen = fullscreen;
    std::vector<PlayCommand> commands;
    if (!script.empty()) {
        std::string error;
        auto parsed = PlayScript::Load(script, error);
        if (!parsed) {
            std::fprintf(stderr, "munchlane: %s\n", error.c_str());
            return 2;
        }
        commands = std::move(*parsed);
    }
    if (*levelOpt) play.level = level;
    if (*seedOpt) play.seed = seed;
    if (!layouts.empty()) play.layouts = layouts;
    if (!adsScript.empty()) play.adsScript = adsScript;
    if (*diamondsOpt) play.diamonds = diamonds;
    play.clockStart = argcheck::ClockStart(clock, PlaySession::kScriptClock, !script.empty() && play.fresh);
    if (benchFrames > 0) {
        play.fresh = true;
        play.skipGuides = true;
        if (!play.level) play.level = 30;
    }
    play.saveDir = std::filesystem::path(saveDir);

    engine::Log::AddSink(std::make_shared<engine::StderrSink>());
    // One game per save: a second start on a save in use says so and goes, as desktop programs do,
    // or with --if-running play-unsaved reads the save and writes nothing (no log file, no analytics
    // either: they are the running game's). The system drops the lock however this process ends.
    std::unique_ptr<engine::SaveLock> saveLock;
    if (!play.fresh) {
        auto taken = engine::SaveLock::Take(*play.saveDir);
        if (taken.outcome == engine::SaveLock::Outcome::Busy) {
            if (ifRunning != "play-unsaved") {
                engine::Log::Error("munchlane: " + taken.message + "; quitting");
                engine::Window::ShowMessage("Munchlane is already running",
                                            "Munchlane is already running with this save (" + saveDir +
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
    // The log (rotating at 1 MB) and analytics.jsonl go beside the save given with --save-dir, else
    // into the user's state folder; with --fresh nothing is written anywhere.
    if (play.fresh || play.saveReadOnly) {
        // The GL driver keeps compiled shaders in the user's cache folder; a fresh run leaves no trace.
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    } else {
        std::filesystem::path stateDir = *saveDirOpt ? std::filesystem::path(saveDir) : engine::paths::StateDir();
        std::string folderError;
        if (!engine::files::MakePrivateFolder(stateDir, folderError))
            engine::Log::Error("munchlane: cannot make the log's folder: " + folderError);
        engine::Log::AddSink(
            std::make_shared<engine::FileSink>((stateDir / "munchlane.log").string(), engine::FileSink::kRotateBytes));
        QuibGames::Bundles::Services::AnalyticsRecorder::Instance().SetFile(stateDir / "analytics.jsonl");
    }

    // Read by the driver when the window's context is made.
    if (threads > 0) setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 1);
    auto run = std::make_unique<WindowRun>();
    run->dump = dump;
    run->screenshot = screenshot;
    run->memoryReport = memoryReport;
    engine::Window& window = run->window;
    if (!window.Open(wo)) {
        std::fprintf(stderr, "munchlane: no window could be opened; munchlane-sim runs the game headless.\n");
        return 1;
    }
    engine::Camera::ScreenSize() = {static_cast<float>(window.width()), static_cast<float>(window.height())};
    auto renderer = std::make_unique<engine::GlRenderer>();
    engine::GlRenderer* gl = renderer.get();
    // A frame waits for its drawing offscreen, where no swap waits for it, and in the page's measured
    // frames, which run in one go: the browser would draw only after them.
    bool finishEachFrame = window.offscreen();
#if defined(__EMSCRIPTEN__)
    finishEachFrame = finishEachFrame || benchFrames > 0;
#endif
    if (!renderer->Init(finishEachFrame)) return 1;
    std::string error;
    run->session = PlaySession::Boot(play, error, std::move(renderer), true);
    PlaySession* session = run->session.get();
    if (!session) {
        std::fprintf(stderr, "munchlane: %s\n", error.c_str());
        return 2;
    }
    engine::Engine& eng = session->engine();
    eng.screen().fullscreen = wo.fullscreen;

    if (benchFrames > 0) {
        // A full board in mid-play: the largest level, started, with a few animals walking.
        std::string why;
        session->Click("MainWindow", "Root/BG/Start/btnStart", why);
        session->Settle(5);
        for (int c = 0; c < 3; ++c) session->TapCell(c, 7, why);
        auto time = [&](bool scene) {
            std::vector<double> ms;
            for (int i = 0; i < benchFrames; ++i) {
                window.PumpEvents(eng);
                auto t0 = std::chrono::steady_clock::now();
                if (scene) {
                    eng.Step();
                    eng.Render(window.width(), window.height());
                } else {
                    gl->RenderEmpty(window.width(), window.height());
                }
                window.Swap();
                ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            }
            return Median(ms);
        };
        double full = time(true);
        int triangles = gl->TrianglesLastFrame(), draws = gl->DrawsLastFrame();
        double empty = time(false);
        std::printf("full board: %.2f ms median over %d frames (%d triangles, %d draw calls)\n", full, benchFrames,
                    triangles, draws);
        std::printf("clear and swap: %.2f ms median\n", empty);
        std::printf("ratio: %.1f\n", empty > 0 ? full / empty : 0.0);
        return 0;
    }

    run->feed = std::make_unique<WindowFeed>(window);
    run->scenario = std::make_unique<Scenario>(*session);
    if (!commands.empty()) run->runner.emplace(*run->scenario, std::move(commands), *run->feed);
    // A script or counted frames run faster than real time; the wall clock runs with their steps, as in
    // the headless runner, so the hearts recover as they did when the run was recorded.
    if ((frames > 0 || run->runner) && !play.clockStart) run->steppedClock.emplace(eng.clock(), engine::WallClock::NowMicros());
    FrameLoopOptions loopOptions;
    loopOptions.frames = frames;
    loopOptions.stepsPerFrame = stepsPerFrame;
    loopOptions.memoryReport = memoryReport;
    run->loop = std::make_unique<FrameLoop>(window, eng, run->runner ? &*run->runner : nullptr, loopOptions);
    // The desktop runs the frames here; the browser from its animation frames, after main has returned.
    std::shared_ptr<WindowRun> running(run.release());
    engine::Window::RunFrames([running] { return running->loop->Frame(); },
                              [running] { running->exitCode = running->Finish(); });
    return running->exitCode;
}

#if defined(__EMSCRIPTEN__)
// The page calls this when the browser refuses its storage (private mode, a full quota, IndexedDB
// failing): the game plays on in memory and the player is told once, on screen, that progress is
// not being saved.
extern "C" EMSCRIPTEN_KEEPALIVE void munchlane_storage_refused() {
    if (engine::Engine* eng = engine::Engine::TryGet()) eng->prefs().ReportNotKept("the browser refuses the page's storage");
}
#endif
