/*
 * Sells boosters for gold or a rewarded advertisement, shows the picking banner and offers a heart
 * for an advertisement. The two booster windows take their subject through SetData, which stores
 * it before OpenWindow because Fresh, run from OnPreOpen, reads it. InitCtrl finds the controls by
 * path, InitMsg binds their clicks and ClearMsg undoes the same bindings, so a button added to one
 * of these two must be added to the other.
 */
#include "UI/BoosterWindows.h"

#include <nlohmann/json.hpp>

#include "Battle/LevelMgr.h"
#include "Battle/ToolMgr.h"
#include "Battle/WorldInfo.h"
#include "Frame/EnumInfo.h"
#include "Frame/Send.h"
#include "Logic/CurrencyMgr.h"
#include "UI/RewardedAd.h"
#include "UI/Util.h"
#include "UI/WindowControls.h"

using windowctl::Bind;
using windowctl::Control;
using windowctl::Unbind;

// PropWindow --------------------------------------------------------------------------------------

void PropWindow::Load(const nlohmann::json& v, std::string& error) {
    // A missing key keeps the count as it is, 3 by default. A value such as 2.5 or "3" fills error
    // and leaves the count unchanged too.
    if (auto it = v.find("rewardCount"); it != v.end()) {
        if (it->is_number_integer())
            rewardCount = it->get<int>();
        else
            error = "\"rewardCount\" must be a whole number";
    }
}

// A null info leaves the previous booster type showing, and OnBuyClick then returns without
// charging.
void PropWindow::SetData(BtnInfo* info) {
    btnInfo = info;
    if (info) propType = info->propType;
    WindowMgr::Instance().OpenWindow(std::string(TypeName));
}

void PropWindow::InitCtrl() {
    auto& root = gameObject();
    txtTitle = Control<engine::Text>(root, "Root/BG/titlebg/Text", TypeName);
    txtDesc = Control<engine::Text>(root, "Root/BG/Text", TypeName);
    btnBuy = Control<engine::Button>(root, "Root/BG/btnBuy", TypeName);
    btnClose = Control<engine::Button>(root, "Root/BG/btnClose", TypeName);
    txtMoney = Control<engine::Text>(root, "Root/BG/btnBuy/Text", TypeName);
    imgUnactive = Control<engine::Image>(root, "Root/BG/btnBuy/imgUnactive", TypeName);
    imgIcon = Control<engine::Image>(root, "Root/BG/icon", TypeName);
    btnAD = Control<engine::Button>(root, "Root/BG/btnAds", TypeName);
    backButton = btnClose;
}

void PropWindow::InitMsg() {
    Bind(btnBuy, [this] { OnBuyClick(); });
    Bind(btnClose, [this] { OnCloseClick(); });
    Bind(btnAD, [this] { OnADClick(); });
    Send::RegisterMsg(SendType::GoldChange, {this, &PropWindow::OnGoldChange});
}

void PropWindow::ClearMsg() {
    for (auto* b : {btnBuy, btnClose, btnAD}) Unbind(b);
    // The object and method pair must match the one given to RegisterMsg in InitMsg.
    Send::UnregisterMsg(SendType::GoldChange, {this, &PropWindow::OnGoldChange});
}

// Runs before each opening and again on each gold change, so the buy button follows the balance
// while the window is open. Without a booster row the title and icon are still set, but the
// description and price stay as they were and buying is turned off.
void PropWindow::Fresh() {
    auto row = LevelMgr::Instance().GetRefProp(propType);
    std::string name = enums::ToString(propType);
    Util::SetSprite(imgIcon, name, "UI");
    // The Recover booster goes by another name on screen than in the enum, while its sprite is
    // still looked up by the enum name.
    Util::SetText(txtTitle, propType == PropType::Recover ? "Undo" : name);
    if (!row) {
        engine::Log::Error("PropWindow: no booster row for " + name);
        if (btnBuy) btnBuy->interactable = false;
        return;
    }
    Util::SetText(txtDesc, row->Desc);
    if (txtMoney) txtMoney->text = ToolMgr::ACNum(row->Price, false, 3);
    // Gold equal to the price is enough: at a price of 100, 100 gold turns the button on, while 99
    // turns it off and shows the inactive overlay.
    bool affordable = CurrencyMgr::Instance().Gold() >= row->Price;
    if (btnBuy) btnBuy->interactable = affordable;
    if (imgUnactive) imgUnactive->gameObject().SetActive(!affordable);
}

// Looks the row up again and checks everything before changing anything. With 250 gold, a price of
// 100 and rewardCount 3, the player is left with 150 gold and gains three boosters.
void PropWindow::OnBuyClick() {
    auto row = LevelMgr::Instance().GetRefProp(propType);
    if (!row || !btnInfo) return;
    auto& c = CurrencyMgr::Instance();
    if (c.Gold() < row->Price) return;  // the button is off then; a scripted click changes nothing either
    c.SetGold(c.Gold() - row->Price);
    btnInfo->AddPropNum(rewardCount);
    CloseWindow();
}

// The boosters are added in the callback handed to Rewarded, not by the click itself, and no gold
// is taken. btnInfo is tested when the callback runs.
void PropWindow::OnADClick() {
    Rewarded(QuibGames::AdType::BuyProp, [this] {
        if (btnInfo) btnInfo->AddPropNum(rewardCount);
        CloseWindow();
    });
}

// PropTipWindow -----------------------------------------------------------------------------------

void PropTipWindow::SetData(PropType type) {
    propType = type;
    WindowMgr::Instance().OpenWindow(std::string(TypeName));
    // Opens picking mode for this booster type; OnCloseClick sends the matching OnPropStop.
    Send::SendMsg(SendType::OnPropStart, type);
}

void PropTipWindow::InitCtrl() {
    auto& root = gameObject();
    btnClose = Control<engine::Button>(root, "Root/BG/btnClose", TypeName);
    imgIcon = Control<engine::Image>(root, "Root/BG/Mask/imgIcon", TypeName);
    txtTitle = Control<engine::Text>(root, "Root/BG/Mask/txtTitle", TypeName);
    txtDesc = Control<engine::Text>(root, "Root/BG/Mask/txtDesc", TypeName);
    backButton = btnClose;
}

void PropTipWindow::InitMsg() { Bind(btnClose, [this] { OnCloseClick(); }); }
void PropTipWindow::ClearMsg() { Unbind(btnClose); }

// Only Spring and Switch have wording here; for another type the icon and texts stay as they were.
void PropTipWindow::Fresh() {
    if (propType == PropType::Spring) {
        Util::SetSprite(imgIcon, "Spring", "UI");
        Util::SetText(txtTitle, "SPRING");
        Util::SetText(txtDesc, "Tap any animal to bounce it off");
    } else if (propType == PropType::Switch) {
        Util::SetSprite(imgIcon, "Switch", "UI");
        Util::SetText(txtTitle, "SWITCH");
        Util::SetText(txtDesc, "Tap any animal to switch it");
    }
}

void PropTipWindow::OnCloseClick() {
    Send::SendMsg(SendType::OnPropStop);
    CloseWindow();
}

// IncentiveWindow ---------------------------------------------------------------------------------

void IncentiveWindow::InitCtrl() {
    btnClose = Control<engine::Button>(gameObject(), "Root/BG2/btnClose", TypeName);
    btnFree = Control<engine::Button>(gameObject(), "Root/BG2/Mask/btnFree", TypeName);
    backButton = btnClose;
}

void IncentiveWindow::InitMsg() {
    Bind(btnClose, [this] { OnCloseClick(); });
    Bind(btnFree, [this] { OnFreeClick(); });
}

void IncentiveWindow::ClearMsg() {
    Unbind(btnClose);
    Unbind(btnFree);
}

// The heart is given inside the callback, before the window closes, so the click alone grants
// nothing.
void IncentiveWindow::OnFreeClick() {
    Rewarded(QuibGames::AdType::HeartReward, [this] {
        LevelMgr::Instance().RewardHeart(1);
        CloseWindow();
    });
}
