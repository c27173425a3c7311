#include "UI/ItemInfoView.h"

#include "UI/Util.h"
#include "UI/Windows/WindowControls.h"

namespace {
constexpr std::string_view kPanel = "ItemInfoView";
}

ItemInfoView::ItemInfoView(engine::GameObject* panel) : go(panel) {
    if (!go) return;
    txtDesc = windowctl::Control<engine::Text>(*go, "Message/info", kPanel);
    txtProgress = windowctl::Control<engine::Text>(*go, "Message/process", kPanel);
    btnClose = windowctl::Control<engine::Button>(*go, "Button/btnOK", kPanel);
    btnUnLock = windowctl::Control<engine::Button>(*go, "Button/btnUnlock", kPanel);
    windowctl::Bind(btnClose, [this] { OnCloseClick(); });
    windowctl::Bind(btnUnLock, [this] { OnUnLockClick(); });
    go->SetActive(false);
}

void ItemInfoView::OpenInfo(ShopItemInfo* info) {
    itemInfo = info;
    if (!go || !info) return;
    go->SetActive(true);
    if (txtDesc) txtDesc->text = info->GetDesc();
    if (txtProgress) txtProgress->text = info->GetProgress();
    if (btnUnLock) Util::SetExpandActive(&btnUnLock->gameObject(), info->itemState == ShopItemState::Lock);
}

void ItemInfoView::OnUnLockClick() {
    if (!itemInfo) return;
    if (itemInfo->TryUnLockItem() == UnLockItemResult::Success) OnCloseClick();
}

void ItemInfoView::OnCloseClick() {
    if (go) go->SetActive(false);
}
