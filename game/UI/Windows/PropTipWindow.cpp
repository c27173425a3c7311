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

// What the banner says for each booster aimed at an animal.
struct AimPage {
    PropType type;
    const char* icon;
    const char* title;
    const char* desc;
};
constexpr AimPage kPages[] = {
    {PropType::Spring, "Spring", "SPRING", "Tap any animal to bounce it off"},
    {PropType::Switch, "Switch", "SWITCH", "Tap any animal to switch it"},
};
}  // namespace

void PropTipWindow::SetData(PropType type) {
    propType = type;
    WindowMgr::Instance().OpenWindow<PropTipWindow>();
    aiming = true;
    Send::SendMsg(SendType::OnPropStart, type);
}

void PropTipWindow::InitCtrl() { windowctl::Find(*this, kControls); }
void PropTipWindow::InitMsg() {
    windowctl::BindTaps(*this, kControls);
    stopSub_ = Send::Listen(SendType::OnPropStop, this, &PropTipWindow::OnPropStop);
}
void PropTipWindow::ClearMsg() {
    windowctl::UnbindTaps(*this, kControls);
    stopSub_ = {};
}

void PropTipWindow::OnPropStop(const Payload&) {
    aiming = false;
    CloseWindow();
}

void PropTipWindow::OnPreClose() {
    // However the banner closes (its button, the back key, another screen taking its place), aiming
    // ends with it; when aiming has already ended (the booster was used) nothing more is said.
    if (!aiming) return;
    aiming = false;
    Send::SendMsg(SendType::OnPropStop);
}

void PropTipWindow::Fresh() {
    for (const AimPage& page : kPages)
        if (page.type == propType) {
            Util::SetSprite(imgIcon, page.icon, "UI");
            Util::SetText(txtTitle, page.title);
            Util::SetText(txtDesc, page.desc);
        }
}

void PropTipWindow::OnCloseClick() { CloseWindow(); }
