/*
 * Slots a dimming object into the hierarchy behind a window, controls whether it catches taps, and
 * hides it on release.
 */
#include "UI/MaskItemView.h"

#include "engine/UI.h"

void MaskItemView::SetData(engine::Transform* winTR) {
    if (!ItemGO || !winTR) return;
    ItemGO->SetName("Mask");
    ItemGO->transform().SetParent(winTR->parent(), false);
    int index = winTR->GetSiblingIndex();
    ItemGO->SetSiblingIndex(index);
    // Later siblings draw on top: a window found at index 3 gives that place to the mask and takes
    // 4.
    winTR->SetSiblingIndex(index + 1);
    State = UIMaskState::Use;
    ItemGO->SetActive(true);
    if (auto* image = ItemGO->GetComponent<engine::Image>()) image->raycastTarget = true;
}

void MaskItemView::LetTapsThrough() {
    if (!ItemGO || !ItemGO->IsAlive()) return;
    if (auto* image = ItemGO->GetComponent<engine::Image>()) image->raycastTarget = false;
}

void MaskItemView::ClearData() {
    State = UIMaskState::None;
    if (ItemGO) ItemGO->SetActive(false);
}
