/*
 * Offers three ways on from a lost level: continue through a rewarded advertisement, start again,
 * or leave behind the transition mask. The heart costs are read afresh before each opening, and
 * the back key does the same as the exit button.
 */
#include "UI/Windows/FailWindow.h"

#include "Battle/LevelMgr.h"
#include "Frame/Send.h"
#include "UI/RewardedAd.h"
#include "UI/Util.h"
#include "UI/Windows/ChangeMaskWindow.h"
#include "UI/Windows/OutLivesWindow.h"
#include "UI/Windows/SettingWindow.h"
#include "UI/Windows/WindowControls.h"

namespace {
constexpr auto kControls = windowctl::Table(
    windowctl::Tap(&FailWindow::btnFailClose, "Root/btnExit", &FailWindow::OnFailCloseClick, windowctl::Back),
    windowctl::Tap(&FailWindow::btnContinue, "Root/btnAds", &FailWindow::OnContinueClick),
    windowctl::Tap(&FailWindow::btnRetry, "Root/btnRestart", &FailWindow::OnRetryClick),
    windowctl::Part(&FailWindow::retryCost, "Root/btnRestart/HeartCost"),
    windowctl::Part(&FailWindow::giveUpCost, "Root/btnExit/HeartCost"));
}  // namespace

void FailWindow::InitCtrl() { windowctl::Find(*this, kControls); }
void FailWindow::InitMsg() { windowctl::BindTaps(*this, kControls); }
void FailWindow::ClearMsg() { windowctl::UnbindTaps(*this, kControls); }

void FailWindow::OnPreOpen() {
    const int hearts = LevelMgr::Instance().HeartCost();
    Util::ShowHeartCost(retryCost, hearts);
    Util::ShowHeartCost(giveUpCost, hearts);
}

void FailWindow::OnContinueClick() { Rewarded(*this, QuibGames::AdType::ContiuneGame, [this] { SuccessAD(); }); }

// This is the message the magnet booster also sends when animals are waiting, but here no booster
// is taken from the stock.
void FailWindow::SuccessAD() {
    Send::SendMsg(SendType::SetMagnetMan);
    CloseWindow();
}

// With no hearts left this window stays open under the offer for more, so the player can still
// choose another way on.
void FailWindow::OnRetryClick() {
    if (LevelMgr::Instance().HeartNum() <= 0) {
        WindowMgr::Instance().OpenWindow<OutLivesWindow>();
        return;
    }
    CloseWindow();
    Send::SendMsg(SendType::OnGameStart);
}

void FailWindow::OnFailCloseClick() {
    CloseWindow();
    // The action captures nothing, so it does not depend on this window, which is closed by then.
    ChangeMaskWindow::Run([] { SettingWindow::LeaveLevel(); });
}

void FailWindow::OnClose() {
    Send::SendMsg(SendType::HideGuideAnim);
    BaseWindow::OnClose();
}
