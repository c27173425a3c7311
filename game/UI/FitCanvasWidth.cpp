/*
 * Sets the rect's width each frame to the canvas width shown plus two units, leaving its height
 * alone.
 */
#include "UI/FitCanvasWidth.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/UI.h"

float FitCanvasWidth::ShownWidth() { return engine::UiHit::CanvasSize(engine::Camera::ScreenSize()).x; }

void FitCanvasWidth::Update() {
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) rect->size.x = ShownWidth() + 2.0f;
}
