#include "UI/RewardedAd.h"

#include "Logic/TaskCounters.h"
#include "UI/Windows/QuibMsgTipWindow.h"

void Rewarded(QuibGames::AdType type, std::function<void()> done) {
    if (!MyAdManager::IsRewardADReady()) {
        if (auto* w = QuibMsgTipWindow::Instance()) w->ShowNoAdTip();
        return;
    }
    // A continue after a lost level, once its advertisement completes, counts for the continue tasks.
    if (type == QuibGames::AdType::ContiuneGame)
        done = [reward = std::move(done)] {
            if (reward) reward();
            TaskCounters::Instance().CountContinue();
        };
    MyAdManager::ShowRewardAD(type, std::move(done), nullptr);
}
