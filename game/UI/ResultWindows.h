/*
 * Holds the widget pointers and the little state these windows keep between opening and closing.
 * Pointers start null and are filled by InitCtrl. TypeName is the name a window is opened and
 * closed by, and it also goes into each control lookup, so it has to match the strings passed to
 * WindowMgr.
 */
#pragma once
// The windows that end or interrupt a level: won, lost, out of hearts, and two empty screens.
#include <glm/glm.hpp>

#include "Frame/Payload.h"
#include "UI/WindowMgr.h"
#include "engine/Text.h"
#include "engine/UI.h"

class SuccessWindow : public BaseWindowWrapper<SuccessWindow> {
public:
    static constexpr std::string_view TypeName = "SuccessWindow";
    engine::Button* btnAD = nullptr;
    engine::Button* btnNext = nullptr;
    engine::Text* txtGoldReward = nullptr;
    engine::Text* txtDiamondReward = nullptr;
    // Base amount for a plain collect; the ad pays three times this. Load may replace it.
    double goldGain = 5;
    // Overwritten by OnPreOpen, so the zero is never what gets paid.
    double diamondGain = 0;
    // True from the moment a reward is paid until the next opening.
    bool click = false;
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

class FailWindow : public BaseWindowWrapper<FailWindow> {
public:
    static constexpr std::string_view TypeName = "FailWindow";
    engine::Button* btnFailClose = nullptr;
    engine::Button* btnContinue = nullptr;
    engine::Button* btnRetry = nullptr;
    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnContinueClick();
    void SuccessAD();
    void OnRetryClick();
    void OnFailCloseClick();
    void OnClose() override;
};

class OutLivesWindow : public BaseWindowWrapper<OutLivesWindow> {
public:
    static constexpr std::string_view TypeName = "OutLivesWindow";
    engine::Button* btnClose = nullptr;
    engine::Button* btnRefill = nullptr;
    engine::Button* btnFree = nullptr;
    engine::Text* txtTime = nullptr;
    engine::GameObject* imgUnactive = nullptr;
    // Gold taken for a refill of five hearts, unless Load sets another price.
    int cost = 75;
    void Load(const nlohmann::json& values, std::string& error) override;
    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    void Fresh();
    void FreshTime();
    // The payload is ignored: FreshTime reads the current time from LevelMgr.
    void OnUpdateHeartTime(const Payload&) { FreshTime(); }
    void OnRefillClick();
    void OnFreeClick();
    // Takes the number of hearts to give: 5 for the paid refill, 1 for the ad.
    void OnSuccess(int num);
};

class GameOverWindow : public BaseWindowWrapper<GameOverWindow> {
public:
    static constexpr std::string_view TypeName = "GameOverWindow";
};

class PauseWindow : public BaseWindowWrapper<PauseWindow> {
public:
    static constexpr std::string_view TypeName = "PauseWindow";
};
