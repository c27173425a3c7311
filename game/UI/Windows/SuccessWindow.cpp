#include "UI/Windows/SuccessWindow.h"

#include <nlohmann/json.hpp>

#include "Battle/LevelMgr.h"
#include "Battle/LevelStars.h"
#include "Battle/ToolMgr.h"
#include "Frame/Send.h"
#include "Logic/CurrencyMgr.h"
#include "Logic/ScoreMgr.h"
#include "Park/AnimalParkMgr.h"
#include "UI/RewardedAd.h"
#include "UI/Util.h"
#include "UI/WinReward.h"
#include "UI/Windows/WindowControls.h"

namespace {
constexpr auto kControls = windowctl::Table(
    windowctl::Tap(&SuccessWindow::btnAD, "Root/btnAds", &SuccessWindow::OnADClick),
    // The plain collect is the window's only way out, so the back key presses it.
    windowctl::Tap(&SuccessWindow::btnNext, "Root/btnNext", &SuccessWindow::OnNextClick, windowctl::Back),
    windowctl::Part(&SuccessWindow::txtGoldReward, "Root/moneyTxt"),
    windowctl::Part(&SuccessWindow::txtDiamondReward, "Root/diamondTxt"),
    windowctl::Part(&SuccessWindow::txtLevel, "Root/LevelTxt"),
    windowctl::Part(&SuccessWindow::txtScore, "Root/ScoreTxt"),
    windowctl::Part(&SuccessWindow::txtBest, "Root/BestTxt"));
}  // namespace

void SuccessWindow::Load(const nlohmann::json& v, std::string&) { goldGain = v.value("goldGain", goldGain); }

void SuccessWindow::InitCtrl() { windowctl::Find(*this, kControls); }

void SuccessWindow::OnPreOpen() {
    click = false;
    diamondGain = AnimalParkMgr::Instance().GetSuccessReward();
    if (txtGoldReward) txtGoldReward->text = "+" + ToolMgr::ACNum(goldGain, false, 3);
    if (txtDiamondReward) txtDiamondReward->text = "+" + ToolMgr::ACNum(diamondGain, false, 3);
    // Read before the win is recorded: that moves the saved level on.
    Util::SetTextFormat(txtLevel, "LEVEL {0}", {LevelMgr::Instance().Level()});
    Util::SetTextFormat(txtScore, "Score {0}", {ScoreMgr::Instance().Score()});
    Util::SetTextFormat(txtBest, "Best {0}", {ScoreMgr::Instance().BestScore()});
    const int stars = LevelStars::Instance().Stars();
    for (int i = 0; i < LevelStars::kMostStars; ++i)
        if (engine::Image* star = Star(i)) star->color = i < stars ? kStarEarned : kStarMissed;
    // The win is kept from the moment it shows: a quit before collecting loses neither the level nor
    // its reward.
    LevelMgr::Instance().RecordWin(goldGain, diamondGain);
}

engine::Image* SuccessWindow::Star(int i) const {
    engine::GameObject* o = gameObject().Find("Root/Stars/Star" + std::to_string(i));
    return o ? o->GetComponent<engine::Image>() : nullptr;
}

int SuccessWindow::StarsShown() const {
    int n = 0;
    for (int i = 0; i < LevelStars::kMostStars; ++i)
        if (engine::Image* star = Star(i); star && star->color == kStarEarned) ++n;
    return n;
}

void SuccessWindow::InitMsg() { windowctl::BindTaps(*this, kControls); }
void SuccessWindow::ClearMsg() { windowctl::UnbindTaps(*this, kControls); }

void SuccessWindow::OnNextClick() { Collect(1, windowctl::PosOf(btnNext)); }

void SuccessWindow::OnADClick() {
    if (click) return;
    Rewarded(*this, QuibGames::AdType::ADCollect, [this] { SuccessAD(); });
}

void SuccessWindow::SuccessAD() { Collect(3, windowctl::PosOf(btnAD)); }

void SuccessWindow::Collect(int mul, glm::vec3 pos) {
    if (click) return;  // the reward is collected at most once, by whichever way comes first
    click = true;
    // Paid now; the counters show it as the icons land.
    const LevelMgr::OwedWin paid = WinReward::Pay(mul);
    Send::SendMsg(SendType::ShowFlyCoin, pos, 5 * mul, CurrencyType::Gold, paid.gold);
    Send::SendMsg(SendType::ShowFlyCoin, pos, 5 * mul, CurrencyType::Diamond, paid.diamonds);
    leaveDelay.Start(1.5f, [this] {
        LevelMgr::Instance().OnGameFinish(nullptr);
        CloseWindow();
    });
}
