// What a drawn frame costs: the largest shipped level in mid-play (level 30, three animals sent off)
// drawn by the OpenGL backend into the game's window (offscreen when there is no display), against a
// frame that only clears the same window. Next to the time: the GL draw calls, the buffer and texture
// uploads and the heap allocations of one frame. The GL calls are counted at the one place the
// backend gets its functions from, SDL_GL_GetProcAddress, which this binary wraps, so the counts do not
// depend on the backend's own bookkeeping.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "AllocCounter.h"
#include "Boot/PlaySession.h"
#include "engine/Camera.h"
#include "engine/GlRenderer.h"
#include "engine/Log.h"
#include "engine/Window.h"

namespace {

uint64_t g_draws = 0, g_uploads = 0;

using Fn = void (*)();
// The real functions, kept by the wrappers below.
void (*realDrawArrays)(unsigned, int, int) = nullptr;
void (*realDrawArraysInstanced)(unsigned, int, int, int) = nullptr;
void (*realBufferData)(unsigned, std::ptrdiff_t, const void*, unsigned) = nullptr;
void (*realBufferSubData)(unsigned, std::ptrdiff_t, std::ptrdiff_t, const void*) = nullptr;
void (*realTexImage2D)(unsigned, int, int, int, int, int, unsigned, unsigned, const void*) = nullptr;
void (*realTexSubImage3D)(unsigned, int, int, int, int, int, int, int, unsigned, unsigned, const void*) = nullptr;

void DrawArrays(unsigned mode, int first, int count) {
    ++g_draws;
    realDrawArrays(mode, first, count);
}
void DrawArraysInstanced(unsigned mode, int first, int count, int instances) {
    ++g_draws;
    realDrawArraysInstanced(mode, first, count, instances);
}
void BufferData(unsigned target, std::ptrdiff_t size, const void* data, unsigned usage) {
    ++g_uploads;
    realBufferData(target, size, data, usage);
}
void BufferSubData(unsigned target, std::ptrdiff_t offset, std::ptrdiff_t size, const void* data) {
    ++g_uploads;
    realBufferSubData(target, offset, size, data);
}
void TexImage2D(unsigned t, int l, int f, int w, int h, int b, unsigned fo, unsigned ty, const void* d) {
    ++g_uploads;
    realTexImage2D(t, l, f, w, h, b, fo, ty, d);
}
void TexSubImage3D(unsigned t, int l, int x, int y, int z, int w, int h, int d, unsigned fo, unsigned ty, const void* p) {
    ++g_uploads;
    realTexSubImage3D(t, l, x, y, z, w, h, d, fo, ty, p);
}

template <typename F>
void* Wrap(void* real, F& keep, F wrapper) {
    if (!real) return nullptr;
    keep = reinterpret_cast<F>(real);
    return reinterpret_cast<void*>(wrapper);
}

// One booted game in a window, shared by the benchmarks of this file.
struct DrawnGame {
    engine::Window window;
    engine::GlRenderer* gl = nullptr;
    std::unique_ptr<PlaySession> session;
    bool ok = false;

    DrawnGame() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
        engine::Log::SetMinLevel(engine::LogLevel::Error);
        engine::WindowOptions wo;  // the game's default 450 x 800
        if (!window.Open(wo)) return;
        engine::Camera::ScreenSize() = {static_cast<float>(window.width()), static_cast<float>(window.height())};
        auto renderer = std::make_unique<engine::GlRenderer>();
        gl = renderer.get();
        if (!renderer->Init(window.offscreen())) return;
        PlayOptions play;
        play.fresh = true;
        play.skipGuides = true;
        play.level = 30;
        std::string error;
        session = PlaySession::Boot(play, error, std::move(renderer), true);
        if (!session) return;
        session->Click("MainWindow", "Root/BG/Start/btnStart", error);
        session->Settle(5);
        for (int c = 0; c < 3; ++c) session->TapCell(c, 7, error);
        for (int i = 0; i < 30; ++i) session->engine().Step();
        ok = true;
    }
    static DrawnGame& Get() {
        static DrawnGame game;
        return game;
    }
};

void Report(benchmark::State& state, uint64_t draws, uint64_t uploads, uint64_t allocs) {
    const double n = static_cast<double>(state.iterations());
    state.counters["draws/frame"] = static_cast<double>(draws) / n;
    state.counters["uploads/frame"] = static_cast<double>(uploads) / n;
    state.counters["allocs/frame"] = static_cast<double>(allocs) / n;
}

// Times the frames `draw` makes on the drawn game (each then swapped to the window) and reports the
// GL calls and allocations per frame.
template <typename Draw>
void TimeFrames(benchmark::State& state, Draw draw) {
    auto& g = DrawnGame::Get();
    if (!g.ok) {
        state.SkipWithError("no GL window");
        return;
    }
    const uint64_t d0 = g_draws, u0 = g_uploads, a0 = alloccount::Count();
    for (auto _ : state) {
        draw(g);
        g.window.Swap();
    }
    Report(state, g_draws - d0, g_uploads - u0, alloccount::Count() - a0);
}

void Render(DrawnGame& g) { g.session->engine().Render(g.window.width(), g.window.height()); }

// A frame of the full board: the picture stays the same from frame to frame (no step between).
void BM_FrameFullBoard(benchmark::State& state) {
    auto& g = DrawnGame::Get();
    if (g.ok)
        for (int i = 0; i < 3; ++i) Render(g);  // textures made, buffers sized
    TimeFrames(state, Render);
    if (g.ok) state.counters["triangles"] = g.gl->TrianglesLastFrame();
}
BENCHMARK(BM_FrameFullBoard)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A frame of play: one logic step, then the frame drawn, as the window runs.
void BM_FramePlaying(benchmark::State& state) {
    TimeFrames(state, [](DrawnGame& g) {
        g.session->engine().Step();
        Render(g);
    });
}
BENCHMARK(BM_FramePlaying)->Unit(benchmark::kMillisecond)->Iterations(300);

// The same window cleared and swapped, nothing drawn.
void BM_FrameEmpty(benchmark::State& state) {
    TimeFrames(state, [](DrawnGame& g) { g.gl->RenderEmpty(g.window.width(), g.window.height()); });
}
BENCHMARK(BM_FrameEmpty)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

// The backend loads every GL function through here: the ones counted come back wrapped.
extern "C" void* SDL_GL_GetProcAddress(const char* name) {
    using Get = void* (*)(const char*);
    static Get real = reinterpret_cast<Get>(dlsym(RTLD_NEXT, "SDL_GL_GetProcAddress"));
    void* fn = real ? real(name) : nullptr;
    if (!std::strcmp(name, "glDrawArrays")) return Wrap(fn, realDrawArrays, &DrawArrays);
    if (!std::strcmp(name, "glDrawArraysInstanced")) return Wrap(fn, realDrawArraysInstanced, &DrawArraysInstanced);
    if (!std::strcmp(name, "glBufferData")) return Wrap(fn, realBufferData, &BufferData);
    if (!std::strcmp(name, "glBufferSubData")) return Wrap(fn, realBufferSubData, &BufferSubData);
    if (!std::strcmp(name, "glTexImage2D")) return Wrap(fn, realTexImage2D, &TexImage2D);
    if (!std::strcmp(name, "glTexSubImage3D")) return Wrap(fn, realTexSubImage3D, &TexSubImage3D);
    return fn;
}
