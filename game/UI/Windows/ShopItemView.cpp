#include "UI/Windows/ShopItemView.h"

#include "Data/RefLook.h"
#include "Logic/ShopMgr.h"
#include "UI/Util.h"

namespace {
constexpr std::string_view kRow = "ShopItemView";
}

ShopItemView::ShopItemView(engine::GameObject* row, std::function<void(ShopItemInfo*)> openInfo)
    : ItemRowView(row, kRow), openInfo_(std::move(openInfo)) {
    btnClick = FindButton("btnClick", [this] { OnClick(); });
    btnInfo = FindButton("btnInfo", [this] {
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
    const int id = shopItemInfo->ItemId();
    const auto* found = RefLook::cacheMap().Find(id);
    const RefLook* look = found ? found->get() : nullptr;
    // Item 0 is the one in use before any choice: the board as each level dresses it, so a player who
    // chose a look can go back to it.
    const bool own = !look && id == 0;
    if (look) Util::SetText(txtName, look->Name);
    else if (own) Util::SetText(txtName, "Classic");
    else Util::SetTextFormat(txtName, "Item {0}", {id});
    const glm::vec4 sky = own ? glm::vec4(0.72f, 0.86f, 0.98f, 1.0f) : glm::vec4(0.8f, 0.8f, 0.8f, 1.0f);
    const glm::vec4 ground = own ? glm::vec4(0.55f, 0.75f, 0.40f, 1.0f) : glm::vec4(0.6f, 0.6f, 0.6f, 1.0f);
    if (imgSky) Util::SetRGB(imgSky, look ? look->SkyTop : sky);
    if (imgGround) Util::SetRGB(imgGround, look ? look->Ground : ground);
    const ShopItemState state = shopItemInfo->itemState;
    const bool locked = state == ShopItemState::Lock;
    if (txtState) {
        if (state == ShopItemState::InUse) Util::SetText(txtState, "In use");
        else if (state == ShopItemState::CanUse) Util::SetText(txtState, shopItemInfo->HasNewItem() ? "New! Tap to use" : "Tap to use");
        else if (shopItemInfo->GetDesc().empty()) Util::SetText(txtState, "");
        else Util::SetTextFormat(txtState, shopItemInfo->DescKey(), shopItemInfo->DescValues());
    }
    if (txtProgress) txtProgress->text = locked ? shopItemInfo->GetProgress() : "";
    ShowIf(btnInfo, locked);
}

void ShopItemView::OnClick() {
    if (!shopItemInfo || shopItemInfo->itemState != ShopItemState::CanUse) return;
    ShopMgr::Instance().SetUseItemId(shopItemInfo->ItemId());
}
