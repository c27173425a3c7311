/*
 * Offers one heart for a rewarded advertisement. The free button hands Rewarded a callback that
 * grants the heart and then closes the window; the close button and the back key leave without a
 * heart.
 */
#include "UI/Windows/IncentiveWindow.h"

#include "Battle/LevelMgr.h"
#include "UI/RewardedAd.h"
#include "UI/Windows/WindowControls.h"

namespace {
constexpr auto kControls = windowctl::Table(
    windowctl::Tap(&IncentiveWindow::btnClose, "Root/BG2/btnClose", &IncentiveWindow::OnCloseClick, windowctl::Back),
    windowctl::Tap(&IncentiveWindow::btnFree, "Root/BG2/Mask/btnFree", &IncentiveWindow::OnFreeClick));
}  // namespace

void IncentiveWindow::InitCtrl() { windowctl::Find(*this, kControls); }
void IncentiveWindow::InitMsg() { windowctl::BindTaps(*this, kControls); }
void IncentiveWindow::ClearMsg() { windowctl::UnbindTaps(*this, kControls); }

void IncentiveWindow::OnFreeClick() {
    Rewarded(*this, QuibGames::AdType::HeartReward, [this] {
        LevelMgr::Instance().RewardHeart(1);
        CloseWindow();
    });
}
