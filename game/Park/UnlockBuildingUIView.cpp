/*
 * Places the price panel over the park's next item for sale and buys that item, for diamonds or
 * through a rewarded advertisement. The constructor finds the widgets, hooks up both buttons and
 * passes the canvas to the camera's UI layer; the park comes later through SetData, and without it
 * the panel hides and neither way of buying unlocks anything. Both ways end alike: UnlockItem on
 * the park, then RefreshView for place and price, then RefreshBtn for the colours.
 */
#include "Park/UnlockBuildingUIView.h"

#include "Battle/ToolMgr.h"
#include "Data/LangProxy.h"
#include "Logic/CurrencyMgr.h"
#include "Park/AnimalParkView.h"
#include "Park/CameraMgr.h"
#include "Park/ParkTips.h"
#include "Park/WorldCanvas.h"
#include "SDK/Ads/AdManager.h"

UnlockBuildingUIView::UnlockBuildingUIView(engine::GameObject* o) : go_(o) {
    if (!o) return;
    if (auto* b = o->Find("Canvas/chatbg/btnUnlock")) {
        btnUnlock = b->GetComponent<engine::Button>();
        imgBtn = b->GetComponent<engine::Image>();
        if (auto* t = b->Find("Text")) txtPrice = t->GetComponent<engine::Text>();
    }
    // The button's shadow is the image drawn just under it.
    if (auto* s = o->Find("Canvas/chatbg/btnShadow")) btnShadow = s->GetComponent<engine::Image>();
    // Both listeners hold a bare this, so the view must stay at its address for as long as the
    // buttons can be clicked.
    if (auto* b = btnUnlock.get()) b->AddListener([this] { OnUnlockClick(); });
    if (auto* a = o->Find("Canvas/chatbg/btnAD")) btnAD = a->GetComponent<engine::Button>();
    if (auto* b = btnAD.get()) b->AddListener([this] { OnADClick(); });
    if (auto* canvas = o->Find("Canvas"))
        if (auto* wc = canvas->GetComponent<WorldCanvas>()) wc->MoveTo(CameraMgr::Instance().WorldUiLayer(), "UnlockUI");
}

// Without a park or its info the price is 0, which RefreshView shows as "FREE".
double UnlockBuildingUIView::Price() const { return parkView && parkView->info() ? parkView->info()->GetPrice() : 0; }

bool UnlockBuildingUIView::Affordable() const { return Price() <= CurrencyMgr::Instance().Diamond(); }

void UnlockBuildingUIView::RefreshView() {
    auto* o = go_.get();
    if (!o) return;
    ParkItemView* next = parkView ? parkView->GetNextItem() : nullptr;
    if (!next || !next->Tran()) {
        o->SetActive(false);
        return;
    }
    o->SetActive(true);
    o->transform().SetPosition(next->Tran()->position());
    // The item's world position goes in first and is read back in the parent's space, so only the
    // height is replaced by kPanelHeight while x and z stay over the item.
    glm::vec3 p = o->transform().localPosition();
    o->transform().SetLocalPosition({p.x, kPanelHeight, p.z});
    double price = Price();
    // Through the text table either way, so a language change never puts "FREE" back over a price.
    if (price <= 0) LangProxy::Show(txtPrice.get(), "FREE");
    else LangProxy::ShowFormat(txtPrice.get(), "{0}", {ToolMgr::ACNum(price, false, 3)});
    CameraMgr::Instance().PlaceWorldUi();  // over its new place now, not a frame later
}

void UnlockBuildingUIView::RefreshBtn() {
    bool blue = Affordable();
    if (auto* i = imgBtn.get()) i->color = ToolMgr::HexToColor(std::string(blue ? BtnBlue : BtnGray));
    if (auto* s = btnShadow.get()) s->color = ToolMgr::HexToColor(std::string(blue ? ShadowBlue : ShadowGray));
}

void UnlockBuildingUIView::OnUnlockClick() {
    // While the advertisement's reward is on its way the building it pays for is not for sale twice.
    if (!parkView || MyAdManager::IsRewardPending()) return;
    // Read once before UnlockItem, so the check and the subtraction use the same number. A balance
    // equal to the price is enough: 500 diamonds against a price of 500 leave 0.
    double price = Price();
    auto& money = CurrencyMgr::Instance();
    if (price <= money.Diamond()) {
        money.SetDiamond(money.Diamond() - price);
        parkView->UnlockItem();
        RefreshView();
        RefreshBtn();
    } else {
        ParkTips::Tell(kNoMoneyTip);
    }
}

void UnlockBuildingUIView::OnADClick() {
    if (MyAdManager::IsRewardPending()) return;
    if (!MyAdManager::IsRewardADReady()) {
        ParkTips::Tell("No Ad Ready!");
        return;
    }
    MyAdManager::ShowRewardAD(QuibGames::AdType::UnlockParkItem, [this] { SuccessAD(); }, nullptr);
}

// Runs as the advertisement's reward callback, so the park is checked again here; the diamonds are
// not touched on this path.
void UnlockBuildingUIView::SuccessAD() {
    if (!parkView) return;
    parkView->UnlockItem();
    RefreshView();
    RefreshBtn();
}
