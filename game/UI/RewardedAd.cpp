#include "UI/RewardedAd.h"

#include "UI/Windows/QuibMsgTipWindow.h"

void Rewarded(QuibGames::AdType type, std::function<void()> done) {
    if (!MyAdManager::IsRewardADReady()) {
        QuibMsgTipWindow::Instance()->ShowNoAdTip();
        return;
    }
    MyAdManager::ShowRewardAD(type, std::move(done), nullptr);
}
