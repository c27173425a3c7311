#include "UI/Windows/SettingWindow.h"

#include "Battle/LevelMgr.h"
#include "UI/Windows/ChangeMaskWindow.h"
#include "UI/Windows/WindowControls.h"

namespace {
constexpr auto kControls = windowctl::Table(
    windowctl::Tap(&SettingWindow::btnClose, "Root/BG2/btnClose", &SettingWindow::OnCloseClick, windowctl::Back),
    windowctl::Tap(&SettingWindow::btnExit, "Root/BG2/btnExit", &SettingWindow::OnExitClick));

// The screens leaving a level closes, in this order. The level screen and the fail screen open this
// menu or come back through LeaveLevel, so they are named here rather than included.
constexpr std::string_view kClosedOnLeaving[] = {"BattleWindow", SettingWindow::TypeName, "FailWindow"};
}  // namespace

void SettingWindow::InitCtrl() { windowctl::Find(*this, kControls); }
void SettingWindow::InitMsg() { windowctl::BindTaps(*this, kControls); }
void SettingWindow::ClearMsg() { windowctl::UnbindTaps(*this, kControls); }

void SettingWindow::LeaveLevel() {
    auto& w = WindowMgr::Instance();
    for (std::string_view name : kClosedOnLeaving) w.CloseWindow(std::string(name));
    // Home, which opens the home screen; on the first levels the level starts again instead.
    LevelMgr::Instance().LeaveLevel();
}

void SettingWindow::OnExitClick() { ChangeMaskWindow::Instance()->OpenWin([] { LeaveLevel(); }); }
