#pragma once
// The simulated advertisement on screen: a full-screen cover with its countdown and a close button,
// shown while the local ad network has one up. The close button shows after the advertisement's
// minimum time; closing early forfeits a reward.
#include "engine/Component.h"
#include "engine/Text.h"
#include "engine/UI.h"

class AdOverlay : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;

private:
    // The cover lives on the UI root's system layer, not under this object, so it is held by handle.
    engine::Handle<engine::GameObject> cover_, close_;
    engine::Handle<engine::Text> title_, countdown_, closeLabel_;
};
