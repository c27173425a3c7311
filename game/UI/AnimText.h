#pragma once
// A number label that counts to a new value instead of jumping. Small changes, the first value and
// the first value after the label was hidden are shown at once.
#include <string>

#include "engine/Component.h"
#include "engine/Text.h"

class AnimText : public engine::Behaviour {
public:
    std::string headStr;
    float animTime = 0.5f;
    float curAnimTime = 0.0f;
    int targetValue = 0;
    int curValue = 0;
    int lastValue = 0;
    bool skipAnim = true;
    int skipNumLimit = 3;

    void SetHeadStr(const std::string& head) { headStr = head; }
    void SetAnimTime(float seconds) { animTime = seconds; }
    void SetTarget(int value);
    // Shows headStr + curValue on the object's label.
    void Texthandle();

    void Update() override;
    void OnDisable() override { skipAnim = true; }
    void Load(const nlohmann::json& values, std::string& error) override;
};
