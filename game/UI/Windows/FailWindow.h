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
    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnContinueClick();
    void SuccessAD();
    void OnRetryClick();
    void OnFailCloseClick();
    void OnClose() override;
};
