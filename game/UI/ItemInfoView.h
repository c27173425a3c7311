#pragma once
// The details panel of a collection item: how it unlocks, how far the player is, and the unlock
// button while it is locked.
#include "Logic/ShopItemInfo.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/UI.h"

class ItemInfoView {
public:
    // Finds its controls under the panel, binds them and hides the panel.
    explicit ItemInfoView(engine::GameObject* panel);
    void OpenInfo(ShopItemInfo* info);
    void OnUnLockClick();
    void OnCloseClick();
    bool IsShown() const { return go && go->activeSelf(); }

    engine::GameObject* go;
    ShopItemInfo* itemInfo = nullptr;
    engine::Text* txtDesc = nullptr;
    engine::Text* txtProgress = nullptr;
    engine::Button* btnClose = nullptr;
    engine::Button* btnUnLock = nullptr;
};
