#pragma once
// One drawn frame of the windowed game: the window's events, the logic steps due, the picture. The
// desktop calls Frame() in a loop; the browser calls it from each animation frame. Real time is
// accumulated and run in fixed 1/60 s steps (up to 4 per frame); a script or counted frames step
// exactly, a given number of steps per frame, each reading the input sent before it.
#include <cstdint>

namespace engine {
class Engine;
class Window;
}  // namespace engine
class ScriptRun;

struct FrameLoopOptions {
    int frames = 0;         // quit after this many drawn frames, stepped exactly (0: real time, until closed)
    int stepsPerFrame = 1;  // with a script or counted frames
    bool memoryReport = false;
};

class FrameLoop {
public:
    FrameLoop(engine::Window& window, engine::Engine& engine, ScriptRun* runner, const FrameLoopOptions& options);
    // Runs one frame; false when the loop is over (quit asked, the frames counted, the script ended or failed).
    bool Frame();
    int drawnFrames() const { return drawn_; }
    bool counted() const { return fixed_; }
    // With the memory report: the resident memory after the first level and now.
    void PrintMemoryReport() const;

private:
    bool Pump();
    engine::Window& window_;
    engine::Engine& engine_;
    ScriptRun* runner_;
    FrameLoopOptions options_;
    bool fixed_ = false;
    bool ended_ = false;  // the script has run its last command
    bool over_ = false;
    double pending_ = 0;
    uint64_t last_ = 0;
    double freq_ = 1;
    int drawn_ = 0;
    int firstLevel_ = 0;
    int shownLevel_ = 0;
    double firstLevelMb_ = -1;
    int firstLevelFrame_ = -1;
};
