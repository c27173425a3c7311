/*
 * Sells hearts for gold or for an advertisement and shows the time reported by LevelMgr. The
 * control table drives both the lookup in InitCtrl and the tap binding in InitMsg, which ClearMsg
 * undoes. Price and button state are set on opening, while the time is also rewritten on every
 * UpdateHeartTime message. Both ways of getting hearts end in OnSuccess, which grants them and
 * closes the window.
 */
#include "UI/Windows/OutLivesWindow.h"

#include <nlohmann/json.hpp>

#include "Battle/LevelMgr.h"
#include "Battle/ToolMgr.h"
#include "Frame/Send.h"
#include "Logic/CurrencyMgr.h"
#include "UI/RewardedAd.h"
#include "UI/Windows/WindowControls.h"

namespace {
constexpr auto kControls = windowctl::Table(
    windowctl::Tap(&OutLivesWindow::btnClose, "Root/BG2/btnClose", &OutLivesWindow::OnCloseClick, windowctl::Back),
    windowctl::Tap(&OutLivesWindow::btnRefill, "Root/BG2/btnRefill", &OutLivesWindow::OnRefillClick),
    windowctl::Tap(&OutLivesWindow::btnFree, "Root/BG2/btnFree", &OutLivesWindow::OnFreeClick),
    windowctl::Part(&OutLivesWindow::txtTime, "Root/BG2/Mask/imgTimeBG/Image/Text"),
    windowctl::Part(&OutLivesWindow::txtCost, "Root/BG2/btnRefill/Price"),
    windowctl::Maybe(&OutLivesWindow::imgUnactive, "Root/BG2/btnRefill/imgUnactive"));
}  // namespace

// The member itself is the fallback, so a template without "cost" keeps the 75 from the header.
void OutLivesWindow::Load(const nlohmann::json& v, std::string&) { cost = v.value("cost", cost); }

void OutLivesWindow::InitCtrl() { windowctl::Find(*this, kControls); }

void OutLivesWindow::OnPreOpen() {
    Fresh();
    FreshTime();
}

void OutLivesWindow::InitMsg() {
    windowctl::BindTaps(*this, kControls);
    heartTimeSub_ = Send::Listen(SendType::UpdateHeartTime, this, &OutLivesWindow::OnUpdateHeartTime);
}

void OutLivesWindow::ClearMsg() {
    windowctl::UnbindTaps(*this, kControls);
    heartTimeSub_.Reset();
}

// Exactly enough gold counts as affordable: with a cost of 75, 75 gold enables the button and 74
// shows imgUnactive instead.
void OutLivesWindow::Fresh() {
    bool affordable = CurrencyMgr::Instance().Gold() >= cost;
    if (btnRefill) btnRefill->interactable = affordable;
    if (imgUnactive) imgUnactive->SetActive(!affordable);
    if (txtCost) txtCost->text = ToolMgr::ACNum(cost, false, 3);
}

void OutLivesWindow::FreshTime() {
    if (txtTime) txtTime->text = ToolMgr::GetTimeDesc(LevelMgr::Instance().GetTime(), true);
}

void OutLivesWindow::OnRefillClick() {
    auto& c = CurrencyMgr::Instance();
    if (c.Gold() < cost) return;  // the button is off then; a scripted click changes nothing either
    c.SetGold(c.Gold() - cost);
    OnSuccess(5);
}

// The heart is granted inside the callback handed to Rewarded, not by the tap itself.
void OutLivesWindow::OnFreeClick() { Rewarded(*this, QuibGames::AdType::HeartReward, [this] { OnSuccess(1); }); }

void OutLivesWindow::OnSuccess(int num) {
    // The hearts are the player's in the frame that pays for them; at home they also fly to the
    // heart counter, as a picture only.
    LevelMgr::Instance().RewardHeart(num);
    // PosOf reads the button before CloseWindow, so the flight starts from where the button
    // stands.
    if (LevelMgr::Instance().sceneType != SceneType::Level)
        Send::SendMsg(SendType::ShowFlyHeart, windowctl::PosOf(btnRefill), num == 5 ? 5 : 1);
    CloseWindow();
}
