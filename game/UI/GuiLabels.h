#pragma once
// The service layer's on-screen labels (the frame rate and "Dev Test"), drawn when its settings turn
// them on: small green text in the top left corner of the window, over everything else.
#include <vector>

#include "engine/Component.h"
#include "engine/Text.h"

class GuiLabels : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;

private:
    // The labels live on the UI root's system layer, not under this object, so they are held by handle.
    engine::Handle<engine::GameObject> layer_;
    std::vector<engine::Handle<engine::Text>> texts_;
};
