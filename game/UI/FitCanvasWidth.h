#pragma once
// Keeps a backdrop as wide as the window shows the canvas, so a wide or landscape window is filled
// edge to edge while the play area stays the 750-unit column in the middle.
#include "engine/Component.h"

class FitCanvasWidth : public engine::Behaviour {
public:
    // From the frame it shows, so a backdrop shown in the middle of a frame is never drawn narrow.
    void OnEnable() override { Update(); }
    void Update() override;
    // The canvas width the window shows now (750 on a phone, more in landscape).
    static float ShownWidth();
};
