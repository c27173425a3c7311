#pragma once
// The simulated advertisement on screen: a full-screen cover with its countdown and a close button,
// shown while the local ad network has one up. Closing early forfeits a reward.
#include "engine/Component.h"
#include "engine/Text.h"
#include "engine/UI.h"

class AdOverlay : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;

private:
    engine::GameObject* cover_ = nullptr;
    engine::Text* countdown_ = nullptr;
};
