/*
 * Counts a label from the number it shows to a new one over animTime seconds. SetTarget() either
 * shows the value at once or sets up a count, which Update() advances until curAnimTime reaches
 * animTime.
 */
#include "UI/AnimText.h"

#include <cstdlib>

#include "Battle/ToolMgr.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

void AnimText::SetTarget(int value) {
    // Widened so that the difference of two distant ints cannot overflow. With a limit of 3, going
    // from 10 to 13 jumps and to 14 counts.
    if (std::abs(static_cast<long long>(curValue) - value) <= skipNumLimit) skipAnim = true;
    if (skipAnim) {
        skipAnim = false;
        // Marks the count as finished, so Update() leaves the value alone.
        curAnimTime = animTime;
        targetValue = curValue = lastValue = value;
        Texthandle();
        return;
    }
    curAnimTime = 0;
    targetValue = value;
    lastValue = curValue;
}

void AnimText::Texthandle() {
    if (auto* label = gameObject().GetComponent<engine::Text>()) label->text = headStr + std::to_string(curValue);
}

void AnimText::Update() {
    if (curAnimTime >= animTime) return;
    curAnimTime += static_cast<float>(engine::Engine::Get().clock().DeltaTime());
    // The last frame takes the target itself, so the count ends exactly on it.
    curValue = curAnimTime >= animTime || animTime <= 0
                   ? targetValue
                   : ToolMgr::Lerp(static_cast<int32_t>(lastValue), static_cast<int32_t>(targetValue),
                                   curAnimTime / animTime);
    Texthandle();
}

void AnimText::Load(const nlohmann::json& values, std::string& error) {
    auto read = [&](const char* key, auto& field) {
        auto it = values.find(key);
        if (it == values.end()) return;
        try {
            field = it->get<std::remove_reference_t<decltype(field)>>();
        } catch (const nlohmann::json::exception&) {
            error = std::string("AnimText: \"") + key + "\" has the wrong type";
        }
    };
    read("headStr", headStr);
    read("animTime", animTime);
    read("skipNumLimit", skipNumLimit);
}
