#pragma once
// The level is won: collect the reward, or three times as much after an advertisement.
#include <glm/glm.hpp>

#include "UI/WindowMgr.h"
#include "engine/Text.h"
#include "engine/Timer.h"
#include "engine/UI.h"

class SuccessWindow : public BaseWindowWrapper<SuccessWindow> {
public:
    static constexpr std::string_view TypeName = "SuccessWindow";
    engine::Button* btnAD = nullptr;
    engine::Button* btnNext = nullptr;
    engine::Text* txtGoldReward = nullptr;
    engine::Text* txtDiamondReward = nullptr;
    // Which level was won, its score against the best score, and the stars its help left it.
    engine::Text* txtLevel = nullptr;
    engine::Text* txtScore = nullptr;
    engine::Text* txtBest = nullptr;
    static constexpr glm::vec4 kStarEarned{1.0f, 0.78f, 0.12f, 1.0f};
    static constexpr glm::vec4 kStarMissed{0.82f, 0.82f, 0.86f, 1.0f};
    // The stars shown earned, in order (the others grey).
    int StarsShown() const;
    double goldGain = 5;
    double diamondGain = 0;
    bool click = false;
    engine::Timeout leaveDelay;  // the coins fly before the level ends and the window closes
    void Load(const nlohmann::json& values, std::string& error) override;
    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnNextClick();
    void OnADClick();
    void SuccessAD();
    void Collect(int mul, glm::vec3 pos);

private:
    engine::Image* Star(int i) const;
};
