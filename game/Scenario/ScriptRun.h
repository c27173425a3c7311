#pragma once
// Runs a scenario script one logic step at a time, the same way headless and in the window, so a
// script plays identically in both. Before each step the caller asks BeforeStep(): it issues the
// commands due before that step (a tap, click or key is pressed and takes the step; a wait or settle
// counts it; an expect checks the state and takes none) and says whether a step is due. The caller
// then reads its input (the window pumps its events) and runs the step.
#include <optional>
#include <string>
#include <vector>

#include "Scenario/InputFeed.h"
#include "Scenario/PlayScript.h"
#include "Scenario/Scenario.h"

class ScriptRun {
public:
    ScriptRun(Scenario& scenario, std::vector<PlayCommand> commands, InputFeed& feed);
    // False once the script has ended, done or failed; no step is due then.
    bool BeforeStep();
    bool Failed() const { return !outcome_.ok; }
    // Not ok with the message naming the line of the command that could not run or did not hold.
    const Scenario::Outcome& outcome() const { return outcome_; }

private:
    // True when the command takes the coming step.
    bool Issue(const PlayCommand& c);
    void Fail(const PlayCommand& c, const std::string& why);
    Scenario& scenario_;
    PlaySession& session_;
    std::vector<PlayCommand> commands_;
    InputFeed& feed_;
    size_t next_ = 0;
    int waitSteps_ = 0;
    bool settling_ = false;
    int settleLeft_ = 0;
    // A drag under way: the step it has reached of its steps, from one point to the other.
    struct Drag {
        glm::vec2 from{0.0f}, to{0.0f};
        int steps = 0, at = 0;
    };
    std::optional<Drag> drag_;
    Scenario::Outcome outcome_;
};
