#pragma once
// The first level teaches by pointing: once its guide has been read, the hint's hand points at an
// animal that can go (one whose tap still wins) until the player taps one, and after that points at
// the next whenever the player has left the board at rest for a few seconds. Free; only in level 1.
#include "Frame/Payload.h"
#include "Frame/Send.h"
#include "engine/Component.h"
#include "engine/Timer.h"

class TapTeacher : public engine::Behaviour {
public:
    static constexpr int kLevel = 1;
    // How long the board rests after a tap before the hand points at the next animal.
    static constexpr double kWaitAfterTap = 3.0;

    void Awake() override;
    void OnDestroy() override { clickSub_.Reset(); }
    void Update() override;
    // Whether the hand shown now is this teacher's.
    bool Pointing() const { return pointing_; }

private:
    void OnClickAnimal(const Payload&);
    bool tapped_ = false;   // the player has tapped an animal on this board
    bool pointing_ = false;
    // The board's rest after a tap, waiting for the player; rested_ once it has lasted kWaitAfterTap.
    engine::Timeout rest_;
    bool rested_ = false;
    void Unrest() {
        rest_.Stop();
        rested_ = false;
    }
    Subscription clickSub_;
};
