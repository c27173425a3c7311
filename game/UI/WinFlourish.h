#pragma once
// The moment a level is won. Once the last animal is on its way out (every animal left is leaving and
// no portal has more to send) the board clears with a flourish while that animal walks off: a star
// pops out of every cell in a wave from the front corner to the back, confetti bursts up from the
// middle of the board and falls, and "Level Complete!" springs up over it. It is over before the
// success window opens. Everything is worked out from game time each frame, with no tweens and no
// random numbers, so headless runs stay the same step for step; the board's own objects are never
// touched.
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class WinFlourish : public engine::Behaviour {
public:
    static constexpr double kWaveStep = 0.05;   // seconds between one cell's star and the next diagonal's
    static constexpr double kPopTime = 0.45;    // one star's pop, grown and gone
    static constexpr double kConfettiFrom = 0.1;
    static constexpr double kConfettiTime = 1.2;
    static constexpr int kConfetti = 42;
    static constexpr double kBannerTime = 1.3;  // the words stand up to here, then fade
    static constexpr double kBannerFade = 0.15;

    void Update() override;
    // Whether the board on the screen is won or sure to be: no animal is left but those walking off,
    // and no portal has more to send.
    static bool WinCertain();
    // Seconds since the flourish started, negative while none plays.
    double Since() const { return since_; }
    // The stars, confetti and words shown this frame.
    int PiecesShown() const { return shown_; }

private:
    engine::GameObject* Piece(size_t index, bool star);
    engine::Text* Banner();
    void Hide();
    double start_ = -1.0, since_ = -1.0;
    int shown_ = 0;
    std::vector<engine::Handle<engine::GameObject>> pieces_;
    engine::Handle<engine::GameObject> banner_;
};
