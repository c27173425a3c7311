#include "UI/Windows/GuideWindow.h"

#include "Frame/Send.h"
#include "UI/Util.h"
#include "UI/Windows/WindowControls.h"

namespace {
constexpr auto kControls = windowctl::Table(
    windowctl::Part(&GuideWindow::imgIcon, "Root/BG2/btnClaim/imgIconBG/icon"),
    windowctl::Part(&GuideWindow::txtTitle, "Root/BG2/Mask/BG/txtTitle"),
    windowctl::Part(&GuideWindow::txtDesc, "Root/BG2/Mask/txtDesc"),
    windowctl::Tap(&GuideWindow::btnClaim, "Root/BG2/btnClaim", &GuideWindow::OnClaimClick),
    windowctl::Tap(&GuideWindow::btnGuide, "Root/BG2/btnGuide", &GuideWindow::OnGuideClick),
    windowctl::Tap(&GuideWindow::btnClose, "Root/BG2/btnClose", &GuideWindow::OnCloseClick, windowctl::Back));
}  // namespace

void GuideWindow::InitCtrl() { windowctl::Find(*this, kControls); }

void GuideWindow::SetData(GuideAnimType type) {
    guideAnimType = type;
    WindowMgr::Instance().OpenWindow<GuideWindow>();
    Send::SendMsg(SendType::ShowGuideAnim, type);
}

void GuideWindow::Fresh() {
    struct Row { const char* title; const char* desc; const char* icon; bool claim; };
    Row r{};
    switch (guideAnimType) {
        case GuideAnimType::AnimalClick: r = {"ANIMAL CLICK", "Click on the animals with the black border to feed them food", nullptr, false}; break;
        case GuideAnimType::Magnet: r = {"MAGNET BOOSTER", "Pull animals to collect them", "Magnet", true}; break;
        case GuideAnimType::Recover: r = {"UNDO BOOSTER", "Undo your last move", "Recover", true}; break;
        case GuideAnimType::Switch: r = {"SWITCH BOOSTER", "Tap any animal to switch it", "Switch", true}; break;
        case GuideAnimType::Balloon: r = {"SPRING BOOSTER", "Tap any animal to move it", "Spring", true}; break;
        case GuideAnimType::Mask: r = {"ANIMAL COVER", "Clear the way for hidden animals to reveal", nullptr, false}; break;
    }
    Util::SetText(txtTitle, r.title);
    Util::SetText(txtDesc, r.desc);
    if (imgIcon && r.icon) {
        imgIcon->atlas = "UI";
        imgIcon->sprite = r.icon;
    }
    if (btnClaim) btnClaim->gameObject().SetActive(r.claim);
    if (btnGuide) btnGuide->gameObject().SetActive(!r.claim);
}

void GuideWindow::InitMsg() { windowctl::BindTaps(*this, kControls); }
void GuideWindow::ClearMsg() { windowctl::UnbindTaps(*this, kControls); }

void GuideWindow::OnGuideClick() {
    Send::SendMsg(SendType::OnAnimGuideFinish, guideAnimType);
    CloseWindow();
}

void GuideWindow::OnClaimClick() {
    switch (guideAnimType) {
        case GuideAnimType::Magnet: Send::SendMsg(SendType::AddPropNum, PropType::Magnet); break;
        case GuideAnimType::Recover: Send::SendMsg(SendType::AddPropNum, PropType::Recover); break;
        case GuideAnimType::Switch: Send::SendMsg(SendType::AddPropNum, PropType::Switch); break;
        case GuideAnimType::Balloon: Send::SendMsg(SendType::AddPropNum, PropType::Spring); break;
        default: break;
    }
    Send::SendMsg(SendType::OnAnimGuideFinish, guideAnimType);
    CloseWindow();
}

void GuideWindow::OnClose() {
    BaseWindow::OnClose();
    Send::SendMsg(SendType::HideGuideAnim);
}
