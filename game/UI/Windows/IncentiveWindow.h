/*
 * Declares the window that trades an advertisement for a heart; its control pointers stay null
 * until InitCtrl finds them, before InitMsg binds the taps.
 */
#pragma once
// A free heart for watching an advertisement.
#include "UI/WindowMgr.h"
#include "engine/UI.h"

class IncentiveWindow : public BaseWindowWrapper<IncentiveWindow> {
public:
    static constexpr std::string_view TypeName = "IncentiveWindow";
    engine::Button* btnClose = nullptr;
    engine::Button* btnFree = nullptr;
    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnCloseClick() { CloseWindow(); }
    void OnFreeClick();
};
