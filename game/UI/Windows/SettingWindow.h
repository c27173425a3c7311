#pragma once
// The in-level settings menu: back to the level, or leave it.
#include "UI/WindowMgr.h"
#include "engine/UI.h"

class SettingWindow : public BaseWindowWrapper<SettingWindow> {
public:
    static constexpr std::string_view TypeName = "SettingWindow";
    engine::Button* btnClose = nullptr;
    engine::Button* btnExit = nullptr;
    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnCloseClick() { CloseWindow(); }
    void OnExitClick();
    // What leaving a level does while the screen is covered (also the fail screen's exit).
    static void LeaveLevel();
};
