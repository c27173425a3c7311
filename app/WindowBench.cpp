/*
 * Runs one timing loop twice, first stepping and drawing the started level, then only clearing.
 * Events are pumped before each frame's clock starts, while the swap is inside the timed span.
 * Medians keep a few slow frames from swaying the result.
 */
#include "WindowBench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    // With an even count this is the upper of the two middle values: of 1, 2, 3, 4 it gives 3.
    return v[v.size() / 2];
}

}  // namespace

int RunBench(engine::Window& window, PlaySession& session, engine::GlRenderer& gl, int frames) {
    engine::Engine& eng = session.engine();
    // A full board in mid-play: the largest level, started, with a few animals walking.
    std::string why;
    session.Click("MainWindow", "Root/BG/Start/btnStart", why);
    session.Settle(5);
    for (int c = 0; c < 3; ++c) session.TapCell(c, 7, why);
    auto time = [&](bool scene) {
        std::vector<double> ms;
        for (int i = 0; i < frames; ++i) {
            window.PumpEvents(eng);
            auto t0 = std::chrono::steady_clock::now();
            if (scene) {
                eng.Step();
                eng.Render(window.width(), window.height());
            } else {
                gl.RenderEmpty(window.width(), window.height());
            }
            window.Swap();
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        return Median(ms);
    };
    double full = time(true);
    // Read before the empty pass, while the last frame drawn is still one of the board.
    int triangles = gl.TrianglesLastFrame(), draws = gl.DrawsLastFrame();
    double empty = time(false);
    std::printf("full board: %.2f ms median over %d frames (%d triangles, %d draw calls)\n", full, frames, triangles,
                draws);
    std::printf("clear and swap: %.2f ms median\n", empty);
    std::printf("ratio: %.1f\n", empty > 0 ? full / empty : 0.0);
    return 0;
}
