#pragma once
// Plays the real game headless for designers, QA and the golden tests: boots it with the scenario
// options, runs script commands through the real input path, waits until the board is still, plays
// levels with the bot, and reads the state back as one JSON object.
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Scenario/InputFeed.h"
#include "Scenario/PlayScript.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/UI.h"

struct PlayOptions {
    std::vector<std::filesystem::path> content;  // layered over the shipped content, first wins
    std::optional<std::filesystem::path> layouts;  // a layout file that replaces the level list
    std::optional<std::filesystem::path> saveDir;  // none, or fresh: preferences in memory only
    bool fresh = false;
    std::optional<int> level;
    std::optional<uint64_t> seed;
    bool skipGuides = false;
};

class PlaySession {
public:
    static constexpr double kDefaultSettle = 30;
    // Boots the game; nullptr with a message naming the file when an option's file is unusable. The
    // windowed game passes its renderer and opens audio; headless runs draw nothing, and in them the
    // wall clock runs with the play from the time of boot, so a scripted wait of half an hour brings
    // a heart as the same wait in the window does.
    static std::unique_ptr<PlaySession> Boot(const PlayOptions& options, std::string& error,
                                             std::unique_ptr<engine::Renderer> renderer = nullptr,
                                             bool openAudio = false);
    ~PlaySession();

    engine::Engine& engine() { return *engine_; }

    struct Outcome {
        bool ok = true;
        std::string message;
    };
    // Runs one command. A command that cannot run (no such window, a cell outside the board) or an
    // expectation that does not hold comes back not ok, with a message naming the line. Scripts run
    // through ScriptRun, step by step, as the windowed game runs them.
    Outcome Run(const PlayCommand& command);
    Outcome RunAll(const std::vector<PlayCommand>& commands);

    // Where a finger goes, in whole window pixels from the top left (as a mouse reports them): the
    // middle of the animal on a cell, a canvas point (UI units from the bottom left), the middle of a
    // window's button. A button point is given only when a tap there reaches that button; else the
    // error names what covers it.
    std::optional<glm::vec2> CellPoint(int col, int row, std::string& error) const;
    static glm::vec2 CanvasPoint(double x, double y);
    std::optional<glm::vec2> ButtonPoint(const std::string& window, const std::string& path, std::string& error) const;
    // The button at the path of an open window that takes taps now, or nullptr with the reason.
    static engine::Button* OpenButton(const std::string& window, const std::string& path, std::string& error);
    // Whether an expectation holds for the state now; the message says what differs.
    bool Holds(const PlayCommand& expect, std::string& message) const;

    // These press through the engine's input queue and run the step that reads it, as the frame
    // after a real tap or key would.
    // A tap on the board cell through the camera ray, as a finger would.
    bool TapCell(int col, int row, std::string& error);
    // A tap at a canvas point (UI units from the bottom left).
    void TapAt(double x, double y);
    // A tap on the middle of the button (not when something covers it).
    bool Click(const std::string& window, const std::string& path, std::string& error);
    // A key pressed and released ("Escape"), as the keyboard sends it.
    void PressKey(const std::string& key);
    // Advances until nothing moves, at most maxSeconds; returns the seconds advanced.
    double Settle(double maxSeconds);
    bool Quiet() const;
    nlohmann::json Dump() const;
    // "won" once the level is won, "failed" while the fail screen is open, else "playing".
    static std::string Result();

    // The bot: plays the level on screen (starting it from the home screen, dismissing its guide,
    // collecting the win) and gives the script that replays it.
    struct BotRun {
        std::string result;  // "won", "failed", "done" (every shipped level is won) or "stuck"
        int level = 0;
        int taps = 0;
        double seconds = 0;
        std::vector<PlayCommand> script;
    };
    BotRun AutoplayLevel(double maxSeconds);
    // After a win: collects the reward and waits for the next level (inside a level below 4, else home).
    void CollectWin(std::vector<PlayCommand>* script);

private:
    PlaySession() = default;
    void Step(int frames = 1) { engine_->RunFrames(frames); }
    void Record(std::vector<PlayCommand>* script, PlayCommand c);
    // The bot's click: waits (stepping, at most a few seconds) until a tap reaches the button, clicks it
    // and records the wait and the click. The frames it took are added to *frames.
    bool ClickWhenReady(const std::string& window, const std::string& path, std::vector<PlayCommand>* script,
                        int* frames);
    // Presses straight into the engine's input queue.
    class EngineFeed : public InputFeed {
    public:
        explicit EngineFeed(PlaySession& s) : s_(s) {}
        void Press(const glm::vec2& pixel) override;
        void Key(const std::string& name) override;

    private:
        PlaySession& s_;
    };
    EngineFeed feed_{*this};
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::ScopedWallClockFollowing> wallClock_;  // headless only
    // The error lines of the run, for the dump; only errors are kept, and at most kMaxErrors, so a
    // long session in the window does not grow.
    class ErrorLines : public engine::LogSink {
    public:
        static constexpr size_t kMaxErrors = 1000;
        void Write(const engine::LogLine& line) override {
            if (line.level == engine::LogLevel::Error && lines.size() < kMaxErrors) lines.push_back(line.text);
        }
        std::vector<std::string> lines;
    };
    std::shared_ptr<ErrorLines> errors_;
    int framesSinceRecord_ = 0;
};
