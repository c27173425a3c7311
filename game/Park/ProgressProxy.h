#pragma once
// A building's visit counter over its roof: a ring that fills as visitors come, and, once full, the
// bubble with the building's reward that collects it when clicked.
#include <functional>

#include "engine/Component.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "engine/UI.h"

class ProgressProxy : public engine::Behaviour {
public:
    static constexpr float kFillTime = 0.2f;
    void Awake() override { Bind(); }
    // Finds the ring, the label and the bubble below the object and binds the bubble's click; again
    // only when they were not found before.
    void Bind();
    // Kills the fill under way; shows the bubble when target is full; fills at once or over 0.2 s.
    void Progress(bool isInit, float target);
    void SetIncome(double income);
    void ShowChat(float target);
    void OnCollectClick();
    bool ChatShown() const;

    engine::Handle<engine::Image> imgFill;
    engine::Handle<engine::Text> txtIncome;
    engine::Handle<engine::Button> btnClick;
    engine::Handle<engine::GameObject> chatGo;
    engine::TweenHandle tween;
    std::function<void()> clickAction;

private:
    bool bound_ = false;
};
