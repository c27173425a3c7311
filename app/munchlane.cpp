// munchlane: the windowed game. The same launcher and logic as the headless runner, stepped in fixed
// 1/60 s steps (up to 4 per drawn frame) and drawn with the OpenGL backend. With --script the
// scenario commands run in the window, their taps and clicks sent as mouse events through SDL.
#include <SDL.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>

#include "Frame/PlaySession.h"
#include "SDK/Services/AnalyticsRecorder.h"
#include "engine/Camera.h"
#include "engine/GlRenderer.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Png.h"
#include "engine/Window.h"

namespace {

// Runs a scenario one command at a time between frames; taps become SDL mouse events.
class WindowScript {
public:
    WindowScript(std::vector<PlayCommand> commands, PlaySession& session) : commands_(std::move(commands)), s_(session) {}
    bool Done() const { return next_ >= commands_.size() && waitSteps_ == 0 && !settling_; }
    bool Failed() const { return failed_; }

    // Before a frame's events are read and its step runs: issues commands until one of them takes
    // this step (a tap or click is handled by it, a wait or a settle counts it), the way the headless
    // runner gives each command its steps.
    void BeforeStep() {
        while (!failed_) {
            if (waitSteps_ > 0) {
                --waitSteps_;
                return;
            }
            if (settling_) {
                if (!s_.Quiet() && settleLeft_ > 0) {
                    --settleLeft_;
                    return;
                }
                settling_ = false;
            }
            if (next_ >= commands_.size()) return;
            if (Issue(commands_[next_++])) return;
        }
    }

private:
    void Press(glm::vec2 p) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = static_cast<int>(p.x + 0.5f);
            e.button.y = static_cast<int>(p.y + 0.5f);
            SDL_PushEvent(&e);
        }
    }
    void PressKey(const std::string& name) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = SDL_GetKeyFromName(name.c_str());
            e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
            SDL_PushEvent(&e);
        }
    }
    void Fail(const PlayCommand& c, const std::string& why) {
        std::fprintf(stderr, "munchlane: line %d (%s): %s\n", c.line, c.Text().c_str(), why.c_str());
        failed_ = true;
    }
    // True when the command takes this frame's step.
    bool Issue(const PlayCommand& c) {
        std::string error;
        switch (c.kind) {
            case PlayCommand::Kind::Tap:
                if (auto p = s_.CellPoint(c.col, c.row, error)) Press(*p);
                else Fail(c, error);
                return true;
            case PlayCommand::Kind::TapAt: Press(PlaySession::CanvasPoint(c.x, c.y)); return true;
            case PlayCommand::Kind::Key: PressKey(c.key); return true;
            case PlayCommand::Kind::Click:
                if (auto p = s_.ButtonPoint(c.window, c.path, error)) Press(*p);
                else Fail(c, error);
                return true;
            case PlayCommand::Kind::Wait:
                waitSteps_ = static_cast<int>(c.seconds / engine::Clock::kFixedStep + 0.5);
                return false;
            case PlayCommand::Kind::Settle:
                settling_ = true;
                settleLeft_ = static_cast<int>(c.seconds / engine::Clock::kFixedStep + 0.5);
                return false;
            case PlayCommand::Kind::Expect:
                if (!s_.Holds(c, error)) Fail(c, error);
                return false;
        }
        return false;
    }
    std::vector<PlayCommand> commands_;
    PlaySession& s_;
    size_t next_ = 0;
    int waitSteps_ = 0;
    bool settling_ = false;
    int settleLeft_ = 0;
    bool failed_ = false;
};

std::filesystem::path PicturesDir() {
    if (const char* x = std::getenv("XDG_PICTURES_DIR"); x && *x) return x;
    if (const char* h = std::getenv("HOME"); h && *h) return std::filesystem::path(h) / "Pictures";
    return std::filesystem::temp_directory_path();
}

std::string Stamp() {
    std::time_t t = std::time(nullptr);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", std::localtime(&t));
    return buf;
}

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

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Munchlane: a colour-matching puzzle with animals and food."};
    std::string saveDir = engine::paths::DataDir().string();
    std::string size = "450x800";
    bool fullscreen = false;
    int frames = 0;
    int benchFrames = 0;
    std::string screenshot, script;
    PlayOptions play;
    int level = 0;
    uint64_t seed = 0;
    app.add_option("--save-dir", saveDir, "Folder of the preference store")->capture_default_str();
    app.add_flag("--fresh", play.fresh, "Start from an empty save, kept in memory");
    auto* levelOpt = app.add_option("--level", level, "The saved level before boot")->check(CLI::Range(1, 100000));
    auto* seedOpt = app.add_option("--seed", seed, "The random seed");
    app.add_option("--script", script, "Run a scenario script in the window (its taps go through SDL)");
    app.add_option("--window", size, "Window size as WIDTHxHEIGHT")->capture_default_str();
    app.add_flag("--fullscreen", fullscreen, "Fill the screen");
    app.add_option("--frames", frames, "Quit after this many drawn frames, one logic step each (0: run until closed)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--screenshot", screenshot, "Write the last drawn frame as PNG when quitting");
    app.add_option("--bench-frames", benchFrames,
                   "Draw N frames of a full board in mid-play and N empty frames; print both medians and their ratio")
        ->check(CLI::Range(1, 100000));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    engine::WindowOptions wo;
    if (std::sscanf(size.c_str(), "%dx%d", &wo.width, &wo.height) != 2 || wo.width < 100 || wo.height < 100 ||
        wo.width > 16384 || wo.height > 16384) {
        std::fprintf(stderr, "--window: expected WIDTHxHEIGHT between 100 and 16384, got \"%s\"\n", size.c_str());
        return 2;
    }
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
    if (benchFrames > 0) {
        play.fresh = true;
        play.skipGuides = true;
        if (!play.level) play.level = 30;
    }
    play.saveDir = std::filesystem::path(saveDir);

    engine::Log::AddSink(std::make_shared<engine::StderrSink>());
    std::error_code ec;
    std::filesystem::create_directories(engine::paths::StateDir(), ec);
    engine::Log::AddSink(std::make_shared<engine::FileSink>((engine::paths::StateDir() / "munchlane.log").string()));
    QuibGames::Bundles::Services::AnalyticsRecorder::Instance().SetFile(engine::paths::StateDir() / "analytics.jsonl");

    engine::Window window;
    if (!window.Open(wo)) {
        std::fprintf(stderr, "munchlane: no window could be opened; munchlane-sim runs the game headless.\n");
        return 1;
    }
    engine::Camera::ScreenSize() = {static_cast<float>(window.width()), static_cast<float>(window.height())};
    auto renderer = std::make_unique<engine::GlRenderer>();
    engine::GlRenderer* gl = renderer.get();
    if (!renderer->Init(window.offscreen())) return 1;
    std::string error;
    auto session = PlaySession::Boot(play, error, std::move(renderer), true);
    if (!session) {
        std::fprintf(stderr, "munchlane: %s\n", error.c_str());
        return 2;
    }
    engine::Engine& eng = session->engine();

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
        int triangles = gl->TrianglesLastFrame();
        double empty = time(false);
        std::printf("full board: %.2f ms median over %d frames (%d triangles)\n", full, benchFrames, triangles);
        std::printf("clear and swap: %.2f ms median\n", empty);
        std::printf("ratio: %.1f\n", empty > 0 ? full / empty : 0.0);
        return 0;
    }

    std::optional<WindowScript> runner;
    if (!commands.empty()) runner.emplace(std::move(commands), *session);
    const bool fixed = frames > 0;  // counted frames step exactly once each, so their pictures repeat
    const double step = engine::Clock::kFixedStep;
    double pending = 0;
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    int code = 0;
    for (int drawn = 0; frames == 0 || drawn < frames; ++drawn) {
        if (runner) runner->BeforeStep();  // its taps are read with this frame's events
        if (!window.PumpEvents(eng) || eng.QuitRequested()) break;
        engine::Camera::ScreenSize() = {static_cast<float>(window.width()), static_cast<float>(window.height())};
        Uint64 now = SDL_GetPerformanceCounter();
        pending += static_cast<double>(now - last) / freq;
        last = now;
        int steps = 0;
        if (fixed || runner) {
            eng.Step(step);
            steps = 1;
            pending = 0;
        } else {
            while (pending >= step && steps < 4) {
                eng.Step(step);
                pending -= step;
                ++steps;
            }
            if (steps == 4) pending = 0;  // too far behind: drop the rest rather than spiral
        }
        if (eng.input().KeyPressed("F12")) Screenshot(eng, PicturesDir() / ("munchlane-" + Stamp() + ".png"));
        window.Apply(eng.screen());
        eng.Render(window.width(), window.height());
        window.Swap();
        if (runner && runner->Failed()) {
            code = 1;
            break;
        }
        if (runner && runner->Done() && !fixed) break;
    }
    if (!screenshot.empty() && !Screenshot(eng, screenshot)) code = code ? code : 1;
    return code;
}
