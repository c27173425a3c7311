#include "UI/Windows/ShopItemView.h"

#include "Data/RefLook.h"
#include "Logic/ShopMgr.h"
#include "UI/Util.h"
#include "UI/Windows/WindowControls.h"

namespace {
constexpr std::string_view kRow = "ShopItemView";
}

ShopItemView::ShopItemView(engine::GameObject* row, std::function<void(ShopItemInfo*)> openInfo)
    : itemGo(row), openInfo_(std::move(openInfo)) {
    btnClick = windowctl::Control<engine::Button>(*row, "btnClick", kRow);
    btnInfo = windowctl::Control<engine::Button>(*row, "btnInfo", kRow);
    imgSky = windowctl::Control<engine::Image>(*row, "imgSky", kRow);
    imgGround = windowctl::Control<engine::Image>(*row, "imgSky/imgGround", kRow);
    txtName = windowctl::Control<engine::Text>(*row, "txtName", kRow);
    txtState = windowctl::Control<engine::Text>(*row, "txtState", kRow);
    txtProgress = windowctl::Control<engine::Text>(*row, "txtProgress", kRow);
    windowctl::Bind(btnClick, [this] { OnClick(); });
    windowctl::Bind(btnInfo, [this] {
        if (shopItemInfo && openInfo_) openInfo_(shopItemInfo);
    });
}

void ShopItemView::SetData(ShopItemInfo* info) {
    shopItemInfo = info;
    itemGo->SetActive(true);
    Refresh();
}

void ShopItemView::ClearData() {
    shopItemInfo = nullptr;
    itemGo->SetActive(false);
}

void ShopItemView::Refresh() {
    if (!shopItemInfo) return;
    const int id = shopItemInfo->ItemId();
    const auto* found = RefLook::cacheMap().Find(id);
    const RefLook* look = found ? found->get() : nullptr;
    if (txtName) txtName->text = look ? look->Name : "Item " + std::to_string(id);
    if (imgSky) Util::SetRGB(imgSky, look ? look->SkyTop : glm::vec4(0.8f, 0.8f, 0.8f, 1.0f));
    if (imgGround) Util::SetRGB(imgGround, look ? look->Ground : glm::vec4(0.6f, 0.6f, 0.6f, 1.0f));
    const ShopItemState state = shopItemInfo->itemState;
    const bool locked = state == ShopItemState::Lock;
    if (txtState) {
        if (state == ShopItemState::InUse) txtState->text = "In use";
        else if (state == ShopItemState::CanUse) txtState->text = shopItemInfo->HasNewItem() ? "New! Tap to use" : "Tap to use";
        else txtState->text = shopItemInfo->GetDesc();
    }
    if (txtProgress) txtProgress->text = locked ? shopItemInfo->GetProgress() : "";
    if (btnInfo) Util::SetExpandActive(&btnInfo->gameObject(), locked);
}

void ShopItemView::OnClick() {
    if (!shopItemInfo || shopItemInfo->itemState != ShopItemState::CanUse) return;
    ShopMgr::Instance().SetUseItemId(shopItemInfo->ItemId());
}
