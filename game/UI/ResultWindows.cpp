/*
 * Pays out a won level, offers the ways on from a lost one, and sells or gives hearts. Buttons
 * that need an ad pass a callback to Rewarded, and the reward is given in that callback, not in
 * the click handler. Both ways of collecting a win meet in Collect, and both ways of getting
 * hearts meet in OnSuccess. A retry without hearts leads from the fail window to the hearts
 * window, while leaving goes through the transition mask.
 */
#include "UI/ResultWindows.h"

#include <nlohmann/json.hpp>

#include "Battle/LevelMgr.h"
#include "Battle/ToolMgr.h"
#include "Frame/Send.h"
#include "Logic/CurrencyMgr.h"
#include "Park/AnimalParkMgr.h"
#include "UI/OtherWindows.h"
#include "UI/RewardedAd.h"
#include "UI/WindowControls.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

using windowctl::Bind;
using windowctl::Control;
using windowctl::Unbind;

namespace {
// A missing button yields the origin, so the fly effects still get a start point.
glm::vec3 PosOf(engine::Button* b) { return b ? b->transform().position() : glm::vec3(0.0f); }
}  // namespace

// SuccessWindow -----------------------------------------------------------------------------------

void SuccessWindow::Load(const nlohmann::json& v, std::string&) { goldGain = v.value("goldGain", goldGain); }

void SuccessWindow::InitCtrl() {
    btnAD = Control<engine::Button>(gameObject(), "Root/btnAds", TypeName);
    btnNext = Control<engine::Button>(gameObject(), "Root/btnNext", TypeName);
    txtGoldReward = Control<engine::Text>(gameObject(), "Root/moneyTxt", TypeName);
    txtDiamondReward = Control<engine::Text>(gameObject(), "Root/diamondTxt", TypeName);
    backButton = btnNext;  // the plain collect is the window's only way out
}

// Runs before each showing: it rearms the buttons that the last Collect locked and fetches the
// diamond reward afresh, so the texts match what Collect will pay.
void SuccessWindow::OnPreOpen() {
    click = false;
    diamondGain = AnimalParkMgr::Instance().GetSuccessReward();
    if (txtGoldReward) txtGoldReward->text = "+" + ToolMgr::ACNum(goldGain, false, 3);
    if (txtDiamondReward) txtDiamondReward->text = "+" + ToolMgr::ACNum(diamondGain, false, 3);
}

void SuccessWindow::InitMsg() {
    Bind(btnAD, [this] { OnADClick(); });
    Bind(btnNext, [this] { OnNextClick(); });
}

void SuccessWindow::ClearMsg() {
    Unbind(btnAD);
    Unbind(btnNext);
}

void SuccessWindow::OnNextClick() {
    if (!click) Collect(1, PosOf(btnNext));
}

// Does not set click itself; only Collect does, so an ad that pays nothing leaves both buttons
// usable.
void SuccessWindow::OnADClick() {
    if (click) return;
    Rewarded(QuibGames::AdType::ADCollect, [this] { SuccessAD(); });
}

void SuccessWindow::SuccessAD() { Collect(3, PosOf(btnAD)); }

// Pays at once, then lets the coins fly before the level is finished. With the default goldGain of
// 5, the ad's mul of 3 adds 15 gold and sends 15 as the fly count for each currency; a plain
// collect adds 5 and sends 5.
void SuccessWindow::Collect(int mul, glm::vec3 pos) {
    click = true;
    auto& c = CurrencyMgr::Instance();
    c.SetGold(c.Gold() + goldGain * mul);
    c.SetDiamond(c.Diamond() + diamondGain * mul);
    Send::SendMsg(SendType::ShowFlyCoin, pos, 5 * mul, CurrencyType::Gold);
    Send::SendMsg(SendType::ShowFlyCoin, pos, 5 * mul, CurrencyType::Diamond);
    // The callback holds this, so the window object has to outlive the 1.5 seconds. Click stays
    // true meanwhile, which keeps the buttons from paying again.
    ToolMgr::Timer(1.5f, [this] {
        LevelMgr::Instance().OnGameFinish(nullptr);
        CloseWindow();
    });
}

// FailWindow --------------------------------------------------------------------------------------

void FailWindow::InitCtrl() {
    btnFailClose = Control<engine::Button>(gameObject(), "Root/btnExit", TypeName);
    btnContinue = Control<engine::Button>(gameObject(), "Root/btnAds", TypeName);
    btnRetry = Control<engine::Button>(gameObject(), "Root/btnRestart", TypeName);
    backButton = btnFailClose;
}

void FailWindow::InitMsg() {
    Bind(btnContinue, [this] { OnContinueClick(); });
    Bind(btnRetry, [this] { OnRetryClick(); });
    Bind(btnFailClose, [this] { OnFailCloseClick(); });
}

void FailWindow::ClearMsg() {
    Unbind(btnContinue);
    Unbind(btnRetry);
    Unbind(btnFailClose);
}

void FailWindow::OnContinueClick() { Rewarded(QuibGames::AdType::ContiuneGame, [this] { SuccessAD(); }); }

void FailWindow::SuccessAD() {
    Send::SendMsg(SendType::SetMagnetMan);
    CloseWindow();
}

// Without a heart the fail window stays open beneath OutLivesWindow, so the player comes back to
// it and can retry after getting one.
void FailWindow::OnRetryClick() {
    if (LevelMgr::Instance().HeartNum() <= 0) {
        WindowMgr::Instance().OpenWindow("OutLivesWindow");
        return;
    }
    CloseWindow();
    Send::SendMsg(SendType::OnGameStart);
}

// Closes itself before the mask starts, whereas the settings window waits for the dark screen.
void FailWindow::OnFailCloseClick() {
    CloseWindow();
    ChangeMaskWindow::Instance()->OpenWin([] { SettingWindow::LeaveLevel(); });
}

void FailWindow::OnClose() {
    Send::SendMsg(SendType::HideGuideAnim);
    BaseWindow::OnClose();
}

// OutLivesWindow ----------------------------------------------------------------------------------

void OutLivesWindow::Load(const nlohmann::json& v, std::string&) { cost = v.value("cost", cost); }

void OutLivesWindow::InitCtrl() {
    btnClose = Control<engine::Button>(gameObject(), "Root/BG2/btnClose", TypeName);
    btnRefill = Control<engine::Button>(gameObject(), "Root/BG2/btnRefill", TypeName);
    btnFree = Control<engine::Button>(gameObject(), "Root/BG2/btnFree", TypeName);
    txtTime = Control<engine::Text>(gameObject(), "Root/BG2/Mask/imgTimeBG/Image/Text", TypeName);
    imgUnactive = gameObject().Find("Root/BG2/btnRefill/imgUnactive");
    backButton = btnClose;
}

void OutLivesWindow::OnPreOpen() {
    Fresh();
    FreshTime();
}

void OutLivesWindow::InitMsg() {
    Bind(btnClose, [this] { CloseWindow(); });
    Bind(btnRefill, [this] { OnRefillClick(); });
    Bind(btnFree, [this] { OnFreeClick(); });
    Send::RegisterMsg(SendType::UpdateHeartTime, {this, &OutLivesWindow::OnUpdateHeartTime});
}

void OutLivesWindow::ClearMsg() {
    Unbind(btnClose);
    Unbind(btnRefill);
    Unbind(btnFree);
    Send::UnregisterMsg(SendType::UpdateHeartTime, {this, &OutLivesWindow::OnUpdateHeartTime});
}

// Having exactly the price is enough: with cost 75, 75 gold enables the refill and 74 disables it
// and shows the overlay.
void OutLivesWindow::Fresh() {
    bool affordable = CurrencyMgr::Instance().Gold() >= cost;
    if (btnRefill) btnRefill->interactable = affordable;
    if (imgUnactive) imgUnactive->SetActive(!affordable);
}

void OutLivesWindow::FreshTime() {
    if (txtTime) txtTime->text = ToolMgr::GetTimeDesc(LevelMgr::Instance().GetTime(), true);
}

// Makes no gold check of its own; it relies on Fresh having disabled the button when the price
// cannot be met.
void OutLivesWindow::OnRefillClick() {
    auto& c = CurrencyMgr::Instance();
    c.SetGold(c.Gold() - cost);
    OnSuccess(5);
}

void OutLivesWindow::OnFreeClick() { Rewarded(QuibGames::AdType::HeartReward, [this] { OnSuccess(1); }); }

// Inside a level the hearts are credited directly. Elsewhere they travel with the ShowFlyHeart
// message, which starts at the refill button even for the free heart. The two callers pass 5 or 1,
// so the message carries 5 and 5, or 1 and 1.
void OutLivesWindow::OnSuccess(int num) {
    if (LevelMgr::Instance().sceneType == SceneType::Level)
        LevelMgr::Instance().RewardHeart(num);
    else
        Send::SendMsg(SendType::ShowFlyHeart, PosOf(btnRefill), num == 5 ? 5 : 1, num);
    CloseWindow();
}
