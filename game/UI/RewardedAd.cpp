/*
 * Wraps the caller's reward in callbacks for the ad manager, one that pays and one that gives the
 * window its taps back. Both reach the window through a handle and test it first, since the
 * advertisement may outlast the window. The reward also needs the window to be open in the same
 * opening as at the tap.
 */
#include "UI/RewardedAd.h"

#include <string>

#include "Battle/LevelStars.h"
#include "Logic/TaskCounters.h"
#include "UI/Windows/BaseWindow.h"
#include "UI/Windows/QuibMsgTipWindow.h"
#include "engine/Log.h"

void Rewarded(BaseWindow& asker, QuibGames::AdType type, std::function<void()> done) {
    if (!MyAdManager::IsRewardADReady()) {
        if (auto* w = QuibMsgTipWindow::Instance()) w->ShowNoAdTip();
        return;
    }
    engine::Handle<BaseWindow> window(&asker);
    // Taken at the tap: if it is 3 here and the window reads 4 when the reward arrives, that
    // reward belongs to an earlier opening.
    const int opening = asker.openings;
    auto reward = [window, opening, type, done = std::move(done)] {
        BaseWindow* w = window.get();
        if (!w || !w->hasOpen || w->openings != opening) {
            engine::Log::Info(std::string("Rewarded: the reward of ") + QuibGames::AdTypeName(type) +
                              " came after its window closed; dropped");
            return;
        }
        if (done) done();
        // A continue after a lost level, once its advertisement completes, counts for the continue tasks.
        if (type == QuibGames::AdType::ContiuneGame) {
            TaskCounters::Instance().CountContinue();
            LevelStars::Instance().CountHelp();  // and the level it rescues earns a star less
        }
    };
    auto release = [window] {
        if (BaseWindow* w = window.get()) w->HoldTaps(false);
    };
    // The hold comes before the show, so a release that fires during the call itself is not
    // followed by a hold that nothing undoes.
    asker.HoldTaps(true);
    MyAdManager::ShowRewardAD(type, std::move(reward), nullptr, std::move(release));
}
