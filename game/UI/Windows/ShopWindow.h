#pragma once
// The collection: a row per item with its state, the details panel of one item, and choosing the
// look in use.
#include <memory>
#include <string_view>
#include <vector>

#include "Frame/Payload.h"
#include "Frame/Send.h"
#include "UI/ItemInfoView.h"
#include "UI/WindowMgr.h"
#include "UI/Windows/ShopItemView.h"
#include "engine/UI.h"

class ShopWindow : public BaseWindowWrapper<ShopWindow> {
public:
    static constexpr std::string_view TypeName = "ShopWindow";

    void InitCtrl() override;
    void OnPreOpen() override;
    // Every unlocked item the list showed has been seen: none of them is new any more.
    void OnPreClose() override;
    void InitMsg() override;
    void ClearMsg() override;
    void RefreshList();
    void OnCloseClick();
    void OnListChange(const Payload&) { RefreshList(); }
    // A level starting or the way home: the collection belongs to the home screen.
    void OnSceneChange(const Payload&) { CloseWindow(); }

    std::vector<std::unique_ptr<ShopItemView>> itemProxyList;
    engine::GameObject* itemPrefab = nullptr;
    engine::GameObject* transListParent = nullptr;
    engine::GameObject* infoGo = nullptr;
    engine::Button* btnClose = nullptr;
    std::unique_ptr<ItemInfoView> itemInfoView;

private:
    // How far apart the rows stand for this many items.
    float RowStep(size_t rows) const;
    std::vector<Subscription> subs_;
};
