/*
 * Shows a line of text for a set time, then plays a closing animation and closes the window. Two
 * timers carry this: shown_ runs while the line is up and ends in BeginClose, which starts
 * closeDelay_, whose end closes the window. The close button enters the same path early, and
 * OnPreClose stops both timers.
 */
#include "UI/Windows/QuibMsgTipWindow.h"

#include <algorithm>
#include <nlohmann/json.hpp>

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
    // A tip already up keeps the time it has been shown and stays for the new line's time.
    if (shown_.Running()) {
        // With 0.5 s left of a 1.5 s tip, 1.0 s has been shown; a new line asking for 3 s
        // therefore gets 2.0 s more.
        double shown = shown_.Duration() - shown_.Remaining();
        shown_.Start(ShownTime() - shown, [this] { BeginClose(); });
    }
    WindowMgr::Instance().OpenWindow<QuibMsgTipWindow>();
}

void QuibMsgTipWindow::OnPreOpen() {
    // A closing delay left running would close the tip that is just opening.
    closeDelay_.Stop();
    shown_.Start(ShownTime(), [this] { BeginClose(); });
}

void QuibMsgTipWindow::OnOpen() {
    if (m_anim) m_anim->Play(kShowAnim);
    closeDelay_.Stop();
}

void QuibMsgTipWindow::OnPreClose() {
    shown_.Stop();
    closeDelay_.Stop();
}

void QuibMsgTipWindow::InitMsg() { windowctl::BindTaps(*this, kControls); }
void QuibMsgTipWindow::ClearMsg() { windowctl::UnbindTaps(*this, kControls); }

void QuibMsgTipWindow::BeginClose() {
    if (m_anim) m_anim->SetTrigger(kCloseTrigger);
    // This delay gives the "Close" animation half a second before the window goes.
    closeDelay_.Start(0.5, [this] { CloseWindow(); });
}

void QuibMsgTipWindow::OnCloseClick() {
    // A second tap would trigger the animation again and restart the half-second delay.
    if (Closing()) return;
    shown_.Stop();
    BeginClose();
}
