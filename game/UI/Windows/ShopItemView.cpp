/*
 * Draws one look in the shop list and handles its two buttons. The constructor finds the row's
 * controls and wires the taps; Refresh then paints them from the current shopItemInfo, and does
 * nothing while there is none. A tap on the row selects a usable look through ShopMgr, while the
 * info button hands the item to the callback given at construction.
 */
#include "UI/Windows/ShopItemView.h"

#include "Logic/ShopMgr.h"
#include "UI/LookPreview.h"
#include "UI/Util.h"

namespace {
constexpr std::string_view kRow = "ShopItemView";
}

// Both button handlers capture this, so the view must outlive the taps that reach them.
ShopItemView::ShopItemView(engine::GameObject* row, std::function<void(ShopItemInfo*)> openInfo)
    : ItemRowView(row, kRow), openInfo_(std::move(openInfo)) {
    btnClick = FindButton("btnClick", [this] { OnClick(); });
    btnInfo = FindButton("btnInfo", [this] {
        // Calling an empty std::function would throw, so the callback is tested along with the
        // item.
        if (shopItemInfo && openInfo_) openInfo_(shopItemInfo);
    });
    imgSky = Find<engine::Image>("imgSky");
    imgGround = Find<engine::Image>("imgSky/imgGround");
    txtName = Find<engine::Text>("txtName");
    txtState = Find<engine::Text>("txtState");
    txtProgress = Find<engine::Text>("txtProgress");
}

void ShopItemView::Refresh() {
    if (!shopItemInfo) return;
    LookPreview::Show(shopItemInfo->ItemId(), txtName, imgSky, imgGround);
    const ShopItemState state = shopItemInfo->itemState;
    const bool locked = state == ShopItemState::Lock;
    if (txtState) {
        // A state other than InUse or CanUse falls through to the unlock condition, which is blank
        // when the item has no description.
        if (state == ShopItemState::InUse) Util::SetText(txtState, "In use");
        else if (state == ShopItemState::CanUse) Util::SetText(txtState, shopItemInfo->HasNewItem() ? "New! Tap to use" : "Tap to use");
        else if (shopItemInfo->GetDesc().empty()) Util::SetText(txtState, "");
        else Util::SetTextFormat(txtState, shopItemInfo->DescKey(), shopItemInfo->DescValues());
    }
    if (txtProgress) txtProgress->text = locked ? shopItemInfo->GetProgress() : "";
    ShowIf(btnInfo, locked);
}

// Taps on a locked look, or on the one in use, are ignored.
void ShopItemView::OnClick() {
    if (!shopItemInfo || shopItemInfo->itemState != ShopItemState::CanUse) return;
    ShopMgr::Instance().SetUseItemId(shopItemInfo->ItemId());
}
