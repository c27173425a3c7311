#include "UI/Windows/QuibMsgTipWindow.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "Frame/CoDelegator.h"
#include "UI/Util.h"
#include "UI/Windows/WindowControls.h"
#include "engine/Engine.h"

namespace {
// A toast takes no back key: its close button only hurries it.
constexpr auto kControls =
    windowctl::Table(windowctl::Part(&QuibMsgTipWindow::txtTitle, "Root/imgBG/txtTitle"),
                     windowctl::Part(&QuibMsgTipWindow::m_anim, "Root/imgBG"),
                     windowctl::Tap(&QuibMsgTipWindow::btnClose, "Root/btnClose", &QuibMsgTipWindow::OnCloseClick));
constexpr const char* kShowAnim = "Show";
constexpr const char* kCloseTrigger = "Close";
}  // namespace

void QuibMsgTipWindow::InitCtrl() { windowctl::Find(*this, kControls); }

void QuibMsgTipWindow::Load(const nlohmann::json& v, std::string&) { closeTime = v.value("closeTime", closeTime); }

void QuibMsgTipWindow::ShowTip(const std::string& titleStr, const std::vector<std::any>& objs, float seconds) {
    shownFor_ = seconds;
    Util::SetTextFormat(txtTitle, titleStr, objs);
    WindowMgr::Instance().OpenWindow<QuibMsgTipWindow>();
}

void QuibMsgTipWindow::OnOpen() {
    if (m_anim) m_anim->Play(kShowAnim);
    if (coDelay) {
        CoDelegator::StopCoroutineEx(*coDelay);
        coDelay.reset();
    }
}

void QuibMsgTipWindow::InitMsg() { windowctl::BindTaps(*this, kControls); }
void QuibMsgTipWindow::ClearMsg() { windowctl::UnbindTaps(*this, kControls); }

engine::Routine QuibMsgTipWindow::DelayClose() {
    co_await engine::WaitUnscaledSeconds{0.5};
    coDelay.reset();
    CloseWindow();
}

void QuibMsgTipWindow::Update() {
    if (!hasOpen || coDelay) return;
    curTime += static_cast<float>(engine::Engine::Get().clock().DeltaTime());
    if (curTime >= std::max(closeTime, shownFor_)) {
        curTime = 0;
        if (m_anim) m_anim->SetTrigger(kCloseTrigger);
        coDelay = CoDelegator::Coroutine(DelayClose(), "QuibMsgTipDelayClose");
    }
}

void QuibMsgTipWindow::OnCloseClick() {
    if (!coDelay) curTime = std::max(closeTime, shownFor_);
}
