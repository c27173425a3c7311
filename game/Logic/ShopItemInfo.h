#pragma once
// One item of the collection: locked until its condition holds and it is unlocked, then free to be
// chosen as the one in use.
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Data/RefShop.h"
#include "Frame/EnumInfo.h"

enum class ShopItemState : int32_t { InUse = 0, CanUse = 1, Lock = 2 };
MUNCHLANE_ENUM_NAMES(ShopItemState, "ShopItemState", {ShopItemState::InUse, "InUse"},
                     {ShopItemState::CanUse, "CanUse"}, {ShopItemState::Lock, "Lock"});

enum class UnLockItemResult : int32_t { Unlocked = 0, Fail = 1, Success = 2 };
MUNCHLANE_ENUM_NAMES(UnLockItemResult, "UnLockItemResult", {UnLockItemResult::Unlocked, "Unlocked"},
                     {UnLockItemResult::Fail, "Fail"}, {UnLockItemResult::Success, "Success"});

class ShopItemInfo {
public:
    static constexpr std::string_view UNLOCK_KEY = "UnLockItemId";
    static constexpr std::string_view NEW_ITEM_KEY = "NewItemId";

    explicit ShopItemInfo(std::shared_ptr<RefShop> row) : refShop(std::move(row)) {}

    // CanUse once unlocked, else Lock; InUse when it is the item in use.
    void Refresh();
    // Nothing to meet; gold held at least Param (nothing is spent); the task Param complete.
    bool CanUnLock() const;
    // Unlocked when it is not locked; Fail when the condition is not met; else asks ShopMgr to
    // unlock it (TryUnLockItem [id]) and gives Success.
    UnLockItemResult TryUnLockItem();
    // Saves the unlock, refreshes, sends UnLockItemSuccess [state].
    void UnLock();
    // Unlocked and not yet seen in the collection.
    bool HasNewItem() const;
    // The player has seen it unlocked: it is no longer new (saved). A locked item stays new for the
    // day it unlocks.
    void MarkSeen();
    // The description, with the gold threshold or the task's threshold filled in.
    std::string GetDesc() const;
    // The same description as a text-table key and the value for its {0} (none for a free item), so
    // a label can show it in the player's language.
    const std::string& DescKey() const { return refShop->Desc; }
    std::vector<std::any> DescValues() const;
    // "<color=#00FF00>value</color>/target" when reached, red when not; empty for an item of no condition.
    std::string GetProgress() const;

    int ItemId() const { return refShop->ItemId; }
    std::string UnlockKey() const { return std::string(UNLOCK_KEY) + std::to_string(ItemId()); }
    std::string NewKey() const { return std::string(NEW_ITEM_KEY) + std::to_string(ItemId()); }

    std::shared_ptr<RefShop> refShop;
    ShopItemState itemState = ShopItemState::Lock;
};
