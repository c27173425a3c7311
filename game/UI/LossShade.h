#pragma once
// The beat before a loss: while the fail countdown runs on a board that is stuck, the screen slowly
// darkens behind the warning marks (which keep shaking, so the reason stays in sight), and it stays
// dark under the failure window. A continue or a retry lifts it at once. Worked out from game time
// each frame, with no tweens.
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Image;
}

class LossShade : public engine::Behaviour {
public:
    static constexpr float kDarkest = 0.3f;   // the shade's opacity at the end of the countdown
    static constexpr double kDarken = 1.5;    // seconds to reach it (the countdown's length)
    void Update() override;
    // The shade's opacity this frame (0 when none shows).
    float Opacity() const;

private:
    engine::Image* Shade();
    engine::Handle<engine::GameObject> shade_;
    double start_ = -1.0;
};
