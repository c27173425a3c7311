/*
 * Fills the panel for one shop item: its look preview, description, progress and unlock button.
 * The constructor finds the controls once and hides the panel, and Refresh then writes the item's
 * present state into them.
 */
#include "UI/ItemInfoView.h"

#include "UI/DisabledTip.h"
#include "UI/LookPreview.h"
#include "UI/Util.h"

namespace {
constexpr std::string_view kPanel = "ItemInfoView";
}

ItemInfoView::ItemInfoView(engine::GameObject* panel) : ItemRowView(panel, kPanel) {
    if (!go) return;
    txtName = Find<engine::Text>("Look/txtName");
    imgSky = Find<engine::Image>("Look/imgSky");
    imgGround = Find<engine::Image>("Look/imgSky/imgGround");
    txtDesc = Find<engine::Text>("Message/info");
    txtProgress = Find<engine::Text>("Message/process");
    btnClose = FindButton("Button/btnOK", [this] { OnCloseClick(); });
    btnUnLock = FindButton("Button/btnUnlock", [this] { OnUnLockClick(); });
    // Kept before Refresh first greys the button, so the original colour can be put back once the
    // item can be unlocked.
    if (auto* img = btnUnLock ? btnUnLock->gameObject().GetComponent<engine::Image>() : nullptr) unlockColor_ = img->color;
    Hide();
}

void ItemInfoView::Refresh() {
    if (!itemInfo) return;
    LookPreview::Show(itemInfo->ItemId(), txtName, imgSky, imgGround);
    // An item with no description gets a blank line, so the previous item's text does not linger.
    if (itemInfo->GetDesc().empty()) Util::SetText(txtDesc, "");
    else Util::SetTextFormat(txtDesc, itemInfo->DescKey(), itemInfo->DescValues());
    if (txtProgress) txtProgress->text = itemInfo->GetProgress();
    ShowIf(btnUnLock, itemInfo->itemState == ShopItemState::Lock);
    if (!btnUnLock) return;
    // Greyed until the condition holds; a tap on it then tells what is still missing.
    const bool ready = itemInfo->CanUnLock();
    btnUnLock->interactable = ready;
    if (auto* img = btnUnLock->gameObject().GetComponent<engine::Image>())
        Util::SetRGB(img, ready ? unlockColor_ : glm::vec4(0.62f, 0.62f, 0.64f, 1.0f));
    auto* why = Util::AddMissingComponent<DisabledTip>(&btnUnLock->gameObject());
    // Set on each refresh because the condition and its numbers can differ from item to item.
    why->key = itemInfo->DescKey();
    why->values = itemInfo->DescValues();
}

void ItemInfoView::OnUnLockClick() {
    if (!itemInfo) return;
    // Any result other than Success leaves the panel open.
    if (itemInfo->TryUnLockItem() == UnLockItemResult::Success) OnCloseClick();
}
