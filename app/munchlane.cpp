// munchlane: the windowed game. The same launcher and logic as the headless runner, stepped in fixed
// 1/60 s steps (up to 4 per drawn frame) and drawn with the OpenGL backend.
#include <SDL.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>

#include "Frame/GameBoot.h"
#include "SDK/Services/AnalyticsRecorder.h"
#include "engine/Camera.h"
#include "engine/GlRenderer.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Window.h"

int main(int argc, char** argv) {
    CLI::App app{"Munchlane: a colour-matching puzzle with animals and food."};
    std::string saveDir = engine::paths::DataDir().string();
    std::string size = "450x800";
    bool fullscreen = false;
    int frames = 0;
    app.add_option("--save-dir", saveDir, "Folder of the preference store")->capture_default_str();
    app.add_option("--window", size, "Window size as WIDTHxHEIGHT")->capture_default_str();
    app.add_flag("--fullscreen", fullscreen, "Fill the screen");
    app.add_option("--frames", frames, "Quit after this many drawn frames (0: run until closed)")
        ->check(CLI::NonNegativeNumber);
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
    auto renderer = std::make_unique<engine::GlRenderer>();
    if (!renderer->Init(window.offscreen())) return 1;

    BootOptions options;
    options.saveDir = std::filesystem::path(saveDir);
    options.renderer = std::move(renderer);
    options.openAudio = true;
    auto eng = GameBoot::MakeEngine(std::move(options));
    if (!GameBoot::Start(*eng)) return 1;

    const double step = engine::Clock::kFixedStep;
    double pending = step;  // the first frame runs the start-up at once
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    for (int drawn = 0; frames == 0 || drawn < frames; ++drawn) {
        if (!window.PumpEvents(*eng) || eng->QuitRequested()) break;
        // Taps and the camera measure the screen in the window's pixels.
        if (window.width() > 0 && window.height() > 0)
            engine::Camera::ScreenSize() = {static_cast<float>(window.width()), static_cast<float>(window.height())};
        Uint64 now = SDL_GetPerformanceCounter();
        pending += static_cast<double>(now - last) / freq;
        last = now;
        int steps = 0;
        while (pending >= step && steps < 4) {
            eng->Step(step);
            pending -= step;
            ++steps;
        }
        if (steps == 4) pending = 0;  // too far behind: drop the rest rather than spiral
        window.Apply(eng->screen());
        eng->Render(window.width(), window.height());
        window.Swap();
    }
    eng->Quit();
    return 0;
}
