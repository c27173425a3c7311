#pragma once
// The level is lost: go on after an advertisement, try again, or leave the level.
#include "UI/WindowMgr.h"
#include "engine/UI.h"

class FailWindow : public BaseWindowWrapper<FailWindow> {
public:
    static constexpr std::string_view TypeName = "FailWindow";
    engine::Button* btnFailClose = nullptr;
    engine::Button* btnContinue = nullptr;
    engine::Button* btnRetry = nullptr;
    // The hearts trying again takes, and giving up keeps (the heart the start took is not given back).
    engine::GameObject* retryCost = nullptr;
    engine::GameObject* giveUpCost = nullptr;
    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnPreOpen() override;
    void OnContinueClick();
    void SuccessAD();
    void OnRetryClick();
    void OnFailCloseClick();
    void OnClose() override;
};
