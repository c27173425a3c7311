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
};
