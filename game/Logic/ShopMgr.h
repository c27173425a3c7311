#pragma once
// The collection: one item per row of the shop table, unlocked by gold held, by a task, or from the
// start, and exactly one item id in use.
#include <memory>
#include <string_view>
#include <vector>

#include "Frame/Payload.h"
#include "Frame/Send.h"
#include "Frame/Singleton.h"
#include "Logic/ShopItemInfo.h"

class ShopMgr : public Singleton<ShopMgr> {
public:
    static constexpr std::string_view USE_ITEM_ID = "UseItemID";

    void Init();
    void Clear();
    void InitList();
    ShopItemInfo* GetItemInfo(int itemId);
    // Unlocks the item when it exists and its condition holds; else logs why not.
    void TryUnLockItem(int itemId);
    void OnUnLockItem(const Payload& objs);
    // Unlocks every item tied to the completed task, without a further check.
    void OnTaskComplete(const Payload& objs);
    bool HasNewItem() const;

    // The id of the item in use, from the store on each read (default 0); setting it saves it,
    // refreshes every item and sends UseItemChange [id].
    int UseItemId() const;
    void SetUseItemId(int id);

    std::vector<std::unique_ptr<ShopItemInfo>> itemInfoList;

private:
    friend Singleton<ShopMgr>;
    ShopMgr() = default;
    Subscription unlockSub_, taskSub_;
};
