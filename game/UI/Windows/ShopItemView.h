#pragma once
// One collection item in its row: the look's colours and name, and whether it is in use, free to
// choose, or locked with what unlocks it. A tap on the row chooses an item that can be used; the
// details button of a locked item opens the details panel.
#include <functional>

#include "Logic/ShopItemInfo.h"
#include "UI/ItemRowView.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/UI.h"

class ShopItemView : public ItemRowView<ShopItemInfo> {
public:
    ShopItemView(engine::GameObject* row, std::function<void(ShopItemInfo*)> openInfo);
    void Refresh() override;
    void OnClick();

    engine::GameObject*& itemGo = row;
    ShopItemInfo*& shopItemInfo = info;
    engine::Button* btnClick = nullptr;
    engine::Button* btnInfo = nullptr;
    engine::Image* imgSky = nullptr;
    engine::Image* imgGround = nullptr;
    engine::Text* txtName = nullptr;
    engine::Text* txtState = nullptr;
    engine::Text* txtProgress = nullptr;

private:
    std::function<void(ShopItemInfo*)> openInfo_;
};
