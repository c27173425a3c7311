#include "FrameLoop.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "Battle/LevelMgr.h"
#include "Scenario/ScriptRun.h"
#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Png.h"
#include "engine/Renderer.h"
#include "engine/Window.h"

namespace {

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

// Resident memory of this process in MB (VmRSS), or a negative value where /proc does not tell.
double ResidentMb() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return -1;
}

// Drawing a level makes many short-lived blocks in the GL driver and in the text raster;
// the heap pages they leave free stay resident until handed back. A new level hands back what the
// last one left free.
void ReleaseFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace

FrameLoop::FrameLoop(engine::Window& window, engine::Engine& engine, ScriptRun* runner, const FrameLoopOptions& options)
    : window_(window), engine_(engine), runner_(runner), options_(options) {
    fixed_ = options_.frames > 0;  // counted frames step exactly, so their pictures repeat
    last_ = engine::Window::PerformanceTicks();
    freq_ = static_cast<double>(engine::Window::PerformanceTicksPerSecond());
    firstLevel_ = shownLevel_ = LevelMgr::Instance().Level();
}

bool FrameLoop::Pump() {
    if (!window_.PumpEvents(engine_) || engine_.QuitRequested()) return false;
    engine::Camera::ScreenSize() = {static_cast<float>(window_.width()), static_cast<float>(window_.height())};
    return true;
}

bool FrameLoop::Frame() {
    if (over_ || (fixed_ && drawn_ >= options_.frames)) return false;
    const int drawn = drawn_++;
    if (const int now = LevelMgr::Instance().Level(); now != shownLevel_) {
        shownLevel_ = now;
        ReleaseFreedMemory();
    }
    if (options_.memoryReport && firstLevelFrame_ < 0 && LevelMgr::Instance().Level() != firstLevel_) {
        firstLevelMb_ = ResidentMb();
        firstLevelFrame_ = drawn;
    }
    if (options_.memoryReport && drawn > 0 && drawn % 2000 == 0) {
        std::printf("memory: frame %d: %.1f MB\n", drawn, ResidentMb());
        std::fflush(stdout);
    }
    const double step = engine::Clock::kFixedStep;
    int steps = 0;
    if (fixed_ || runner_) {
        // Each step reads the events sent before it: the script's input for that step, as the
        // headless runner queues it.
        for (int i = 0; i < options_.stepsPerFrame; ++i) {
            if (runner_ && !ended_ && !runner_->BeforeStep()) ended_ = true;
            if (ended_ && !fixed_) break;  // after a counted script's end, time goes on to the last frame
            if (!Pump()) {
                over_ = true;
                return false;
            }
            engine_.Step(step);
            ++steps;
        }
        if (ended_ && steps == 0 && drawn > 0) {  // nothing new to draw
            over_ = true;
            return false;
        }
    } else {
        if (!Pump()) {
            over_ = true;
            return false;
        }
        uint64_t now = engine::Window::PerformanceTicks();
        pending_ += static_cast<double>(now - last_) / freq_;
        last_ = now;
        while (pending_ >= step && steps < 4) {
            engine_.Step(step);
            pending_ -= step;
            ++steps;
        }
        if (steps == 4) pending_ = 0;  // too far behind: drop the rest rather than spiral
    }
    if (engine_.input().KeyPressed("F12")) {
        // Each press its own picture: a second one in the same second gets the next free name.
        auto file = engine::NewPngFile(PicturesDir(), "munchlane-" + Stamp());
        engine::PixelImage img;
        if (!file.empty()) {
            if (engine_.renderer().ReadPixels(img) && engine::SavePng(img, file)) {
                engine::Log::Info("screenshot: " + file.string());
            } else {
                std::error_code ec;
                std::filesystem::remove(file, ec);  // no empty picture left behind
            }
        }
    }
    window_.Apply(engine_.screen());
    engine_.Render(window_.width(), window_.height());
    window_.Swap();
    if ((runner_ && runner_->Failed()) || (ended_ && !fixed_)) over_ = true;
    return !over_;
}

void FrameLoop::PrintMemoryReport() const {
    double endMb = ResidentMb();
    if (firstLevelFrame_ < 0)
        std::printf("memory: the first level did not end; %.1f MB resident after %d frames\n", endMb, drawn_);
    else
        std::printf("memory: %.1f MB resident after the first level (frame %d), %.1f MB after %d frames: %+.1f MB "
                    "(%+.1f %%)\n",
                    firstLevelMb_, firstLevelFrame_, endMb, drawn_, endMb - firstLevelMb_,
                    100.0 * (endMb - firstLevelMb_) / firstLevelMb_);
    std::fflush(stdout);
}
