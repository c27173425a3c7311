#pragma once
// A scenario on a running session, for designers, QA and the golden tests: runs script commands
// through the session's input path, reads the state back as one JSON object, and plays levels with
// the bot. Whatever it does a finger could do: it presses, steps and reads, and nothing else.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Boot/PlaySession.h"
#include "Scenario/InputFeed.h"
#include "Scenario/PlayScript.h"

class Scenario {
public:
    static constexpr double kDefaultSettle = 30;
    explicit Scenario(PlaySession& session);
    PlaySession& session() { return s_; }

    struct Outcome {
        bool ok = true;
        std::string message;
    };
    // Runs one command. A command that cannot run (no such window, a cell outside the board) or an
    // expectation that does not hold comes back not ok, with a message naming the line. Scripts run
    // through ScriptRun, step by step, as the windowed game runs them.
    Outcome Run(const PlayCommand& command);
    Outcome RunAll(const std::vector<PlayCommand>& commands);
    // Whether an expectation holds for the state now; the message says what differs.
    bool Holds(const PlayCommand& expect, std::string& message) const;
    // The state as the script's expectations and the golden dumps read it.
    nlohmann::json Dump() const;
    // What scripts may also expect, kept out of the dump: the calendar (signDay, canSign), the
    // collection (useItem, items: each item's state by id), the tasks (tasks: Doing or Complete by id) and
    // the hint (hint: its stock and the marked cell).
    static nlohmann::json Progress();
    // The park's part of it: the count, each building's counter and bubble, the price panel, the camera.
    nlohmann::json ParkDump() const;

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
    void Record(std::vector<PlayCommand>* script, PlayCommand c);
    // The bot's click: waits (stepping, at most a few seconds) until a tap reaches the button, clicks it
    // and records the wait and the click. The frames it took are added to *frames.
    bool ClickWhenReady(const std::string& window, const std::string& path, std::vector<PlayCommand>* script,
                        int* frames);
    // A script's presses and keys, straight into the session's input.
    class SessionFeed : public InputFeed {
    public:
        explicit SessionFeed(PlaySession& s) : s_(s) {}
        void Press(const glm::vec2& pixel) override;
        void Key(const std::string& name) override;
        void Pointer(engine::PointerPhase phase, const glm::vec2& pixel) override;
        void Wheel(const glm::vec2& pixel, float steps) override;

    private:
        PlaySession& s_;
    };
    PlaySession& s_;
    SessionFeed feed_;
    int framesSinceRecord_ = 0;
};
