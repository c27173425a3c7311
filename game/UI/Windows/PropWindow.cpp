/*
 * Sells rewardCount pieces of one booster, paid in gold or by an advertisement. SetData stores the
 * booster's button and type before opening, because the opening runs Fresh, which reads the type
 * to fill in icon, title, description and price. While messages are bound, a GoldChange runs Fresh
 * again, so the buy button follows the balance. Both purchases add the boosters through the stored
 * BtnInfo and then close the window.
 */
#include "UI/Windows/PropWindow.h"

#include <nlohmann/json.hpp>

#include "Battle/LevelMgr.h"
#include "Battle/ToolMgr.h"
#include "Battle/WorldInfo.h"
#include "Frame/EnumInfo.h"
#include "Frame/Send.h"
#include "Logic/CurrencyMgr.h"
#include "UI/RewardedAd.h"
#include "UI/Util.h"
#include "UI/Windows/WindowControls.h"

namespace {
constexpr auto kControls = windowctl::Table(
    windowctl::Part(&PropWindow::txtTitle, "Root/BG/titlebg/Text"),
    windowctl::Part(&PropWindow::txtDesc, "Root/BG/Text"),
    windowctl::Tap(&PropWindow::btnBuy, "Root/BG/btnBuy", &PropWindow::OnBuyClick),
    windowctl::Tap(&PropWindow::btnClose, "Root/BG/btnClose", &PropWindow::OnCloseClick, windowctl::Back),
    windowctl::Part(&PropWindow::txtMoney, "Root/BG/btnBuy/Text"),
    windowctl::Part(&PropWindow::imgUnactive, "Root/BG/btnBuy/imgUnactive"),
    windowctl::Part(&PropWindow::imgIcon, "Root/BG/icon"),
    windowctl::Tap(&PropWindow::btnAD, "Root/BG/btnAds", &PropWindow::OnADClick));
}  // namespace

// Only a JSON integer is taken: 2.5 or "3" sets the error and leaves rewardCount as it was, and a
// missing key keeps the default without an error.
void PropWindow::Load(const nlohmann::json& v, std::string& error) {
    if (auto it = v.find("rewardCount"); it != v.end()) {
        if (it->is_number_integer())
            rewardCount = it->get<int>();
        else
            error = "\"rewardCount\" must be a whole number";
    }
}

// The pointer is kept for later taps, so it must stay valid until the purchase. A null info keeps
// the previous type for display, and neither kind of purchase then adds a booster.
void PropWindow::SetData(BtnInfo* info) {
    btnInfo = info;
    if (info) propType = info->propType;
    WindowMgr::Instance().OpenWindow<PropWindow>();
}

void PropWindow::InitCtrl() { windowctl::Find(*this, kControls); }

void PropWindow::InitMsg() {
    windowctl::BindTaps(*this, kControls);
    goldSub_ = Send::Listen(SendType::GoldChange, this, &PropWindow::OnGoldChange);
}

void PropWindow::ClearMsg() {
    windowctl::UnbindTaps(*this, kControls);
    goldSub_.Reset();
}

void PropWindow::Fresh() {
    auto row = LevelMgr::Instance().GetRefProp(propType);
    std::string name = enums::ToString(propType);
    Util::SetSprite(imgIcon, name, "UI");
    // The enum's name serves as both sprite name and title; Recover alone is titled "Undo" while
    // its sprite keeps the enum name.
    Util::SetText(txtTitle, propType == PropType::Recover ? "Undo" : name);
    if (!row) {
        engine::Log::Error("PropWindow: no booster row for " + name);
        if (btnBuy) btnBuy->interactable = false;
        return;
    }
    Util::SetText(txtDesc, row->Desc);
    if (txtMoney) txtMoney->text = ToolMgr::ACNum(row->Price, false, 3);
    bool affordable = CurrencyMgr::Instance().Gold() >= row->Price;
    if (btnBuy) btnBuy->interactable = affordable;
    if (imgUnactive) imgUnactive->gameObject().SetActive(!affordable);
}

void PropWindow::OnBuyClick() {
    // The row is looked up again, so the price charged is the one in the table at the tap.
    auto row = LevelMgr::Instance().GetRefProp(propType);
    if (!row || !btnInfo) return;
    auto& c = CurrencyMgr::Instance();
    if (c.Gold() < row->Price) return;  // the button is off then; a scripted click changes nothing either
    c.SetGold(c.Gold() - row->Price);
    btnInfo->AddPropNum(rewardCount);
    CloseWindow();
}

// No gold is checked or taken here; the callback gives the same rewardCount as a paid purchase.
void PropWindow::OnADClick() {
    Rewarded(*this, QuibGames::AdType::BuyProp, [this] {
        if (btnInfo) btnInfo->AddPropNum(rewardCount);
        CloseWindow();
    });
}
