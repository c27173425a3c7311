#pragma once
// Runs the real game: boots it with the session's options, steps it in fixed logic steps and takes
// input as a finger and a keyboard give it (a press at a window pixel, a key), queued for the step
// that reads it. It knows nothing of scripts: the scenario runner (Scenario/) and the windowed game
// drive it through this input path and read the state back.
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Singletons.h"
#include "engine/UI.h"

struct PlayOptions {
    std::vector<std::filesystem::path> content;  // layered over the shipped content, first wins
    std::optional<std::filesystem::path> layouts;  // a layout file that replaces the level list
    std::optional<std::filesystem::path> saveDir;  // none, or fresh: preferences in memory only
    bool fresh = false;
    // The save in `saveDir` is read and never written (another game is running with it).
    bool saveReadOnly = false;
    std::optional<int> level;
    std::optional<int> diamonds;  // the saved diamonds before boot
    std::optional<uint64_t> seed;
    bool skipGuides = false;
    // A JSON list of advertisement outcomes the local ad network plays in order ("load:fill",
    // "show:complete", ...); without it loads fill and shows complete by the network's settings.
    std::optional<std::filesystem::path> adsScript;
    // The wall-clock time the session starts at (microseconds, as engine::WallClock gives them); the
    // clock then runs with the play. Without it the session starts at the real time.
    std::optional<int64_t> clockStart;
};

class PlaySession {
public:
    // The name a click gives for the park's own UI, in place of a window.
    static constexpr const char* kParkUi = "ParkUI";
    // Where the clock of a fresh scripted run starts unless told otherwise (local time): far from
    // midnight, so that a run plays the same at any hour of the real day.
    static constexpr const char* kScriptClock = "2026-06-01T10:00";
    // Boots the game; nullptr with a message naming the file when an option's file is unusable. The
    // windowed game passes its renderer and opens audio; headless runs draw nothing, and in them the
    // wall clock runs with the play from the time of boot, so a wait of half an hour brings a heart
    // as the same wait in the window does.
    static std::unique_ptr<PlaySession> Boot(const PlayOptions& options, std::string& error,
                                             std::unique_ptr<engine::Renderer> renderer = nullptr,
                                             bool openAudio = false);
    ~PlaySession();

    engine::Engine& engine() { return *engine_; }

    // Where a finger goes, in whole window pixels from the top left (as a mouse reports them): the
    // middle of the animal on a cell, a canvas point (UI units from the bottom left), the middle of a
    // window's button. A button point is given only when a tap there reaches that button; else the
    // error names what covers it.
    std::optional<glm::vec2> CellPoint(int col, int row, std::string& error) const;
    static glm::vec2 CanvasPoint(double x, double y);
    std::optional<glm::vec2> ButtonPoint(const std::string& window, const std::string& path, std::string& error) const;
    // The button at the path of an open window that takes taps now, or nullptr with the reason.
    static engine::Button* OpenButton(const std::string& window, const std::string& path, std::string& error);

    // Input for the next step, into the engine's input queue: the left button (the first finger) down
    // and up at a window pixel; a key down and up, by the name the keyboard reports ("Escape").
    void Press(const glm::vec2& pixel);
    void Key(const std::string& name);
    // The first pointer down, moved or up at a window pixel; the wheel turned there.
    void Pointer(engine::PointerPhase phase, const glm::vec2& pixel);
    void Wheel(const glm::vec2& pixel, float steps);
    // These press and run the step that reads it, as the frame after a real tap or key would.
    // A tap on the board cell through the camera ray, as a finger would.
    bool TapCell(int col, int row, std::string& error);
    // A tap at a canvas point (UI units from the bottom left).
    void TapAt(double x, double y);
    // A tap on the middle of the button (not when something covers it).
    bool Click(const std::string& window, const std::string& path, std::string& error);
    // A key pressed and released ("Escape"), as the keyboard sends it.
    void PressKey(const std::string& key);

    // Time: logic steps of the fixed length.
    void Step(int frames = 1) { engine_->RunFrames(frames); }
    // Advances until nothing moves, at most maxSeconds; returns the seconds advanced.
    double Settle(double maxSeconds);
    // Nothing moves: no animal walking or flying, no food on its way, no tween, no scene change.
    bool Quiet() const;

    // "won" once the level is won, "failed" while the fail screen is open, "done" when every shipped
    // level is won, else "playing".
    static std::string Result();
    // The error lines logged since boot (at most a thousand).
    const std::vector<std::string>& ErrorLines() const { return errors_->lines; }

private:
    PlaySession();
    // What the game makes while it plays (managers, tables, the bus) lives here and goes with the
    // session, after the engine's scene; so a second session in one process starts from nothing.
    std::unique_ptr<engine::EnteredScope> state_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::ScopedWallClockFollowing> wallClock_;  // headless, or from a given start
    // Only errors are kept, and at most kMaxErrors, so a long session in the window does not grow.
    class ErrorSink : public engine::LogSink {
    public:
        static constexpr size_t kMaxErrors = 1000;
        void Write(const engine::LogLine& line) override {
            if (line.level == engine::LogLevel::Error && lines.size() < kMaxErrors) lines.push_back(line.text);
        }
        std::vector<std::string> lines;
    };
    std::shared_ptr<ErrorSink> errors_;
};
