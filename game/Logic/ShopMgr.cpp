/*
 * Builds the item list from the shop table and unlocks items in answer to two messages: a request
 * for one item, whose condition is checked again, and a completed task. It also stores which item
 * is in use and refreshes the whole list when that changes. Init fills the list before it listens,
 * so the handlers have items to search.
 */
#include "Logic/ShopMgr.h"

#include "Frame/LocalSave.h"
#include "engine/Log.h"

void ShopMgr::Init() {
    InitList();
    unlockSub_ = Send::Listen(SendType::TryUnLockItem, this, &ShopMgr::OnUnLockItem);
    taskSub_ = Send::Listen(SendType::TaskComplete, this, &ShopMgr::OnTaskComplete);
}

void ShopMgr::Clear() {
    unlockSub_.Reset();
    taskSub_.Reset();
}

void ShopMgr::InitList() {
    // Destroys the old items, so pointers obtained from GetItemInfo must not be kept across this
    // call.
    itemInfoList.clear();
    for (auto& [id, row] : RefShop::cacheMap()) {
        itemInfoList.push_back(std::make_unique<ShopItemInfo>(row));
        itemInfoList.back()->Refresh();
    }
}

ShopItemInfo* ShopMgr::GetItemInfo(int itemId) {
    for (auto& item : itemInfoList)
        if (item->ItemId() == itemId) return item.get();
    return nullptr;
}

void ShopMgr::TryUnLockItem(int itemId) {
    ShopItemInfo* item = GetItemInfo(itemId);
    if (!item) {
        engine::Log::Error("iteminfo is null:" + std::to_string(itemId));
        return;
    }
    if (!item->CanUnLock()) {
        engine::Log::Error("Condition is Fail:" + std::to_string(itemId));
        return;
    }
    item->UnLock();
}

void ShopMgr::OnUnLockItem(const Payload& objs) {
    if (const int* id = ArgPtr<int>(objs, 0, "ShopMgr.OnUnLockItem")) TryUnLockItem(*id);
}

void ShopMgr::OnTaskComplete(const Payload& objs) {
    const int* taskId = ArgPtr<int>(objs, 0, "ShopMgr.OnTaskComplete");
    if (!taskId) return;
    // Goes by index because UnLock sends a message, and a handler that changed the list would
    // invalidate iterators.
    for (size_t i = 0; i < itemInfoList.size(); ++i) {
        ShopItemInfo& item = *itemInfoList[i];
        // The type is tested as well as Param, since a gold item with Param 3 means 3 gold, not
        // task 3.
        if (item.refShop->UnLockType == UnLockType::Task && item.refShop->Param == *taskId) item.UnLock();
    }
}

bool ShopMgr::HasNewItem() const {
    for (auto& item : itemInfoList)
        if (item->HasNewItem()) return true;
    return false;
}

int ShopMgr::UseItemId() const { return LocalSave::GetInt(USE_ITEM_ID, 0); }

void ShopMgr::SetUseItemId(int id) {
    // Saved before the refresh below, because each item's Refresh reads the id in use back from
    // the store.
    LocalSave::SetInt(USE_ITEM_ID, id);
    // Every item at once, so the one given up is free to be chosen again (and nothing shows two in use).
    for (auto& item : itemInfoList) item->Refresh();
    Send::SendMsg(SendType::UseItemChange, id);
}
