/*
 * Runs five small windows. Where a window has buttons, InitCtrl finds them by path, and InitMsg
 * and ClearMsg connect and disconnect their clicks as a pair. Leaving a level goes through the
 * transition mask: OpenWin stores the action, the animation event reaches DarkDown, and the action
 * swaps the screens there. The tip counts its own time in Update and closes through a short
 * coroutine, while the guide keeps one type that selects its text, its visible button and the
 * messages it sends.
 */
#include "UI/OtherWindows.h"

#include <nlohmann/json.hpp>

#include "Battle/AniEventProxy.h"
#include "Battle/LevelMgr.h"
#include "Frame/CoDelegator.h"
#include "Frame/Send.h"
#include "UI/Util.h"
#include "UI/WindowControls.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

using windowctl::Bind;
using windowctl::Control;
using windowctl::Unbind;

// SettingWindow -----------------------------------------------------------------------------------

void SettingWindow::InitCtrl() {
    btnClose = Control<engine::Button>(gameObject(), "Root/BG2/btnClose", TypeName);
    btnExit = Control<engine::Button>(gameObject(), "Root/BG2/btnExit", TypeName);
    backButton = btnClose;
}

void SettingWindow::InitMsg() {
    Bind(btnClose, [this] { OnCloseClick(); });
    Bind(btnExit, [this] { OnExitClick(); });
}

void SettingWindow::ClearMsg() {
    Unbind(btnClose);
    Unbind(btnExit);
}

void SettingWindow::LeaveLevel() {
    auto& w = WindowMgr::Instance();
    w.CloseWindow("BattleWindow");
    w.CloseWindow("SettingWindow");
    w.CloseWindow("FailWindow");
    // Home, which opens the home screen; on the first levels the level starts again instead.
    LevelMgr::Instance().LeaveLevel();
}

// The settings window stays open under the mask until the screen is dark, because LeaveLevel is
// what closes it.
void SettingWindow::OnExitClick() { ChangeMaskWindow::Instance()->OpenWin([] { LeaveLevel(); }); }

// ChangeMaskWindow --------------------------------------------------------------------------------

void ChangeMaskWindow::InitCtrl() {
    animator = Control<engine::Animator>(gameObject(), "Root", TypeName);
    aniEvent = Control<AniEventProxy>(gameObject(), "Root", TypeName);
    if (aniEvent) aniEvent->DarkDownAction = [this] { DarkDown(); };
    // Unlike DarkDownAction this hook is static, shared by all proxies, so it captures no window
    // and closes the mask by name.
    AniEventProxy::CloseChangeMask = [] { WindowMgr::Instance().CloseWindow("ChangeMaskWindow"); };
}

// With an animator, a second call before the screen is dark replaces the waiting action, and the
// earlier one is dropped without running.
void ChangeMaskWindow::OpenWin(std::function<void()> a) {
    WindowMgr::Instance().OpenWindow("ChangeMaskWindow");
    if (animator) animator->Play("changeWindowAnim_start");
    action = std::move(a);
    if (!animator && action) {
        // Without its animation the mask would never call back: run the action now.
        auto run = std::move(action);
        action = nullptr;
        run();
        CloseWindow();
    }
}

// Empties the member before running: a moved-from std::function has no guaranteed value, a
// repeated event must not run the action twice, and an action that calls OpenWin again must keep
// the one it stored.
void ChangeMaskWindow::DarkDown() {
    auto run = std::move(action);
    action = nullptr;
    if (run) run();
    if (animator) animator->SetTrigger("Disable");
}

// QuibMsgTipWindow --------------------------------------------------------------------------------

void QuibMsgTipWindow::InitCtrl() {
    txtTitle = Control<engine::Text>(gameObject(), "Root/imgBG/txtTitle", TypeName);
    m_anim = Control<engine::Animator>(gameObject(), "Root/imgBG", TypeName);
    btnClose = Control<engine::Button>(gameObject(), "Root/btnClose", TypeName);
}

void QuibMsgTipWindow::Load(const nlohmann::json& v, std::string&) { closeTime = v.value("closeTime", closeTime); }

void QuibMsgTipWindow::ShowTip(const std::string& titleStr, const std::vector<std::any>& objs) {
    Util::SetTextFormat(txtTitle, titleStr, objs);
    WindowMgr::Instance().OpenWindow("QuibMsgTipWindow");
}

// A tip shown again while the last one is closing must stop the pending DelayClose, or that
// routine would close the new tip within half a second. Clearing the handle also lets Update count
// again.
void QuibMsgTipWindow::OnOpen() {
    if (m_anim) m_anim->Play("Show");
    if (coDelay) {
        CoDelegator::StopCoroutineEx(*coDelay);
        coDelay.reset();
    }
}

void QuibMsgTipWindow::InitMsg() { Bind(btnClose, [this] { OnCloseClick(); }); }
void QuibMsgTipWindow::ClearMsg() { Unbind(btnClose); }

// Gives the close animation half a second of unscaled time, so a slowed or stopped game clock does
// not hold it up. The handle is dropped before closing, so a finished routine is not taken for a
// pending one.
engine::Routine QuibMsgTipWindow::DelayClose() {
    co_await engine::WaitUnscaledSeconds{0.5};
    coDelay.reset();
    CloseWindow();
}

// Adds up frame time until closeTime, then starts the close once; coDelay blocks further counting.
// With the default 1.5 the animation starts after about 1.5 seconds and the window closes near
// 2.0.
void QuibMsgTipWindow::Update() {
    if (!hasOpen || coDelay) return;
    curTime += static_cast<float>(engine::Engine::Get().clock().DeltaTime());
    if (curTime >= closeTime) {
        curTime = 0;
        if (m_anim) m_anim->SetTrigger("Close");
        coDelay = CoDelegator::Coroutine(DelayClose(), "QuibMsgTipDelayClose");
    }
}

// Does not close directly: it moves the timer to its limit, so the next Update starts the usual
// closing animation. While a close is pending the click is ignored.
void QuibMsgTipWindow::OnCloseClick() {
    if (!coDelay) curTime = closeTime;
}

// GuideWindow -------------------------------------------------------------------------------------

void GuideWindow::InitCtrl() {
    imgIcon = Control<engine::Image>(gameObject(), "Root/BG2/btnClaim/imgIconBG/icon", TypeName);
    txtTitle = Control<engine::Text>(gameObject(), "Root/BG2/Mask/BG/txtTitle", TypeName);
    txtDesc = Control<engine::Text>(gameObject(), "Root/BG2/Mask/txtDesc", TypeName);
    btnClaim = Control<engine::Button>(gameObject(), "Root/BG2/btnClaim", TypeName);
    btnGuide = Control<engine::Button>(gameObject(), "Root/BG2/btnGuide", TypeName);
    btnClose = Control<engine::Button>(gameObject(), "Root/BG2/btnClose", TypeName);
    backButton = btnClose;
}

// The type has to be stored before OpenWindow, since OnPreOpen calls Fresh, which picks the texts
// and buttons from it.
void GuideWindow::SetData(GuideAnimType type) {
    guideAnimType = type;
    WindowMgr::Instance().OpenWindow("GuideWindow");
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
    // The icon sits under btnClaim, so rows without one can leave the old sprite in place: that
    // button is hidden for them.
    if (imgIcon && r.icon) {
        imgIcon->atlas = "UI";
        imgIcon->sprite = r.icon;
    }
    if (btnClaim) btnClaim->gameObject().SetActive(r.claim);
    if (btnGuide) btnGuide->gameObject().SetActive(!r.claim);
}

void GuideWindow::InitMsg() {
    Bind(btnClose, [this] { OnCloseClick(); });
    Bind(btnClaim, [this] { OnClaimClick(); });
    Bind(btnGuide, [this] { OnGuideClick(); });
}

void GuideWindow::ClearMsg() {
    Unbind(btnClose);
    Unbind(btnClaim);
    Unbind(btnGuide);
}

void GuideWindow::OnGuideClick() {
    Send::SendMsg(SendType::OnAnimGuideFinish, guideAnimType);
    CloseWindow();
}

// Grants the booster being taught, with Balloon paying out as Spring, then reports the guide as
// finished. AnimalClick and Mask grant nothing; Fresh hides this button for them.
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

// HideGuideAnim goes out however the window is closed, even through btnClose, which sends no
// OnAnimGuideFinish. It pairs with ShowGuideAnim in SetData.
void GuideWindow::OnClose() {
    BaseWindow::OnClose();
    Send::SendMsg(SendType::HideGuideAnim);
}

// LoadingWindow -----------------------------------------------------------------------------------

void LoadingWindow::InitMsg() { Send::RegisterMsg(SendType::LoadingProgress, {this, &LoadingWindow::OnLoadingProgress}); }
// Has to name the same message, object and method as InitMsg, or a registration pointing at this
// window would be left behind.
void LoadingWindow::ClearMsg() { Send::UnregisterMsg(SendType::LoadingProgress, {this, &LoadingWindow::OnLoadingProgress}); }
