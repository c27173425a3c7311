/*
 * Turns a list of script commands into input events spread over logic steps. BeforeStep() loops:
 * it first finishes what is under way (a drag, a wait, a settle), then hands the next command to
 * Issue(), until something takes the step, the commands run out or one fails. Issue() shares its
 * state with that loop: it starts a drag, wait or settle, and BeforeStep() counts it down.
 */
#include "Scenario/ScriptRun.h"

#include <cmath>
#include <algorithm>

#include "engine/Clock.h"

namespace {
// Rounds to the nearest step by adding a half before the cast cuts the fraction, so a quotient
// just under a whole number does not lose a step.
int Steps(double seconds) { return static_cast<int>(seconds / engine::Clock::kFixedStep + 0.5); }
}  // namespace

ScriptRun::ScriptRun(Scenario& scenario, std::vector<PlayCommand> commands, InputFeed& feed)
    : scenario_(scenario), session_(scenario.session()), commands_(std::move(commands)), feed_(feed) {}

bool ScriptRun::BeforeStep() {
    while (outcome_.ok) {
        if (drag_) {
            // One move a step, then the release at the end point on the step after the last move.
            auto& d = *drag_;
            // With steps = 4 the moves land at 1/4, 2/4, 3/4 and the end point; counting the press
            // and the release, the drag takes 6 steps.
            if (d.at < d.steps) {
                ++d.at;
                float t = static_cast<float>(d.at) / static_cast<float>(d.steps);
                feed_.Pointer(engine::PointerPhase::Move, glm::round(d.from + (d.to - d.from) * t));
            } else {
                feed_.Pointer(engine::PointerPhase::Up, d.to);
                drag_.reset();
            }
            return true;
        }
        if (waitSteps_ > 0) {
            --waitSteps_;
            return true;
        }
        if (settling_) {
            // Running out of steps ends the settle just as quiet does; it is not a failure.
            if (settleLeft_ > 0 && !session_.Quiet()) {
                --settleLeft_;
                return true;
            }
            settling_ = false;
        }
        if (next_ >= commands_.size()) return false;
        // Commands that return false take no step, so several can run before the same one; a
        // failure ends the loop through outcome_.ok.
        if (Issue(commands_[next_++])) return true;
    }
    return false;
}

void ScriptRun::Fail(const PlayCommand& c, const std::string& why) {
    outcome_.ok = false;
    outcome_.message = "line " + std::to_string(c.line) + " (" + c.Text() + "): " + why;
}

bool ScriptRun::Issue(const PlayCommand& c) {
    std::string error;
    switch (c.kind) {
        case PlayCommand::Kind::Tap:
            if (auto p = session_.CellPoint(c.col, c.row, error)) {
                feed_.Press(*p);
                return true;
            }
            Fail(c, error);
            return false;
        case PlayCommand::Kind::TapAt: feed_.Press(PlaySession::CanvasPoint(c.x, c.y)); return true;
        case PlayCommand::Kind::Click:
            if (auto p = session_.ButtonPoint(c.window, c.path, error)) {
                feed_.Press(*p);
                return true;
            }
            Fail(c, error);
            return false;
        case PlayCommand::Kind::Key: feed_.Key(c.key); return true;
        case PlayCommand::Kind::Drag: {
            Drag d;
            d.from = PlaySession::CanvasPoint(c.x, c.y);
            d.to = PlaySession::CanvasPoint(c.x2, c.y2);
            // At least one move, which also keeps the division by steps in BeforeStep() off zero.
            d.steps = std::max(1, Steps(c.seconds));
            feed_.Pointer(engine::PointerPhase::Down, d.from);
            drag_ = d;
            return true;
        }
        case PlayCommand::Kind::Wheel:
            feed_.Wheel(PlaySession::CanvasPoint(c.x, c.y), static_cast<float>(c.steps));
            return true;
        case PlayCommand::Kind::Wait: waitSteps_ = Steps(c.seconds); return false;
        case PlayCommand::Kind::Settle:
            settling_ = true;
            settleLeft_ = Steps(c.seconds);
            return false;
        case PlayCommand::Kind::Resize: feed_.Resize(c.width, c.height); return true;
        case PlayCommand::Kind::Clock: engine::WallClock::Shift(std::llround(c.seconds * 1e6)); return false;
        case PlayCommand::Kind::Expect:
            if (!scenario_.Holds(c, error)) Fail(c, error);
            return false;
    }
    return false;
}
