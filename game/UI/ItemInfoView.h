#pragma once
// The details panel of a collection item: which look it is, how it unlocks, how far the player is,
// and the unlock button while it is locked.
#include "Logic/ShopItemInfo.h"
#include "UI/ItemRowView.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/UI.h"

class ItemInfoView : public ItemRowView<ShopItemInfo> {
public:
    // Finds its controls under the panel, binds them and hides the panel.
    explicit ItemInfoView(engine::GameObject* panel);
    void OpenInfo(ShopItemInfo* shown) { SetData(shown); }
    void Refresh() override;
    void OnUnLockClick();
    // Hides the panel; the item stays its item.
    void OnCloseClick() { Hide(); }

    engine::GameObject*& go = row;
    ShopItemInfo*& itemInfo = info;
    engine::Text* txtName = nullptr;
    engine::Image* imgSky = nullptr;
    engine::Image* imgGround = nullptr;
    engine::Text* txtDesc = nullptr;
    engine::Text* txtProgress = nullptr;
    engine::Button* btnClose = nullptr;
    engine::Button* btnUnLock = nullptr;

private:
    glm::vec4 unlockColor_{1.0f};  // the button's own colour, shown while the item can be unlocked
};
