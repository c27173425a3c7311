#include "UI/Windows/PropTipWindow.h"

#include "Frame/Send.h"
#include "UI/Util.h"
#include "UI/Windows/WindowControls.h"

namespace {
constexpr auto kControls = windowctl::Table(
    windowctl::Tap(&PropTipWindow::btnClose, "Root/BG/btnClose", &PropTipWindow::OnCloseClick, windowctl::Back),
    windowctl::Part(&PropTipWindow::imgIcon, "Root/BG/Mask/imgIcon"),
    windowctl::Part(&PropTipWindow::txtTitle, "Root/BG/Mask/txtTitle"),
    windowctl::Part(&PropTipWindow::txtDesc, "Root/BG/Mask/txtDesc"));
}  // namespace

void PropTipWindow::SetData(PropType type) {
    propType = type;
    WindowMgr::Instance().OpenWindow<PropTipWindow>();
    Send::SendMsg(SendType::OnPropStart, type);
}

void PropTipWindow::InitCtrl() { windowctl::Find(*this, kControls); }
void PropTipWindow::InitMsg() { windowctl::BindTaps(*this, kControls); }
void PropTipWindow::ClearMsg() { windowctl::UnbindTaps(*this, kControls); }

void PropTipWindow::Fresh() {
    if (propType == PropType::Spring) {
        Util::SetSprite(imgIcon, "Spring", "UI");
        Util::SetText(txtTitle, "SPRING");
        Util::SetText(txtDesc, "Tap any animal to bounce it off");
    } else if (propType == PropType::Switch) {
        Util::SetSprite(imgIcon, "Switch", "UI");
        Util::SetText(txtTitle, "SWITCH");
        Util::SetText(txtDesc, "Tap any animal to switch it");
    }
}

void PropTipWindow::OnCloseClick() {
    Send::SendMsg(SendType::OnPropStop);
    CloseWindow();
}
