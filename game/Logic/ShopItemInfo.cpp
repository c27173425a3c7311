/*
 * Works out the state of one shop row from the local save, the item in use and the row's unlock
 * condition. An unlock runs in two steps: TryUnLockItem checks the condition and sends a request,
 * ShopMgr receives it and calls UnLock, which saves the flag, refreshes the state and announces
 * it. itemState is a cached result that other methods rely on, so Refresh must run after the save
 * or the item in use changes. The remaining methods build the description and progress text for
 * display.
 */
#include "Logic/ShopItemInfo.h"

#include "Data/RefTask.h"
#include "Data/TableText.h"
#include "Frame/LocalSave.h"
#include "Frame/NumberFormat.h"
#include "Frame/Send.h"
#include "Logic/CurrencyMgr.h"
#include "Logic/ShopMgr.h"
#include "Logic/TaskMgr.h"
#include "engine/Log.h"
#include "engine/PluralRules.h"

namespace {
void LogUndefined(UnLockType type) { engine::Log::Error("not define type:" + enums::ToString(type)); }
}  // namespace

void ShopItemInfo::Refresh() {
    // Item 0, the look every player starts with, stays theirs to choose again once another is in use.
    const bool unlocked = ItemId() == 0 || LocalSave::GetBool(UnlockKey(), false);
    itemState = unlocked ? ShopItemState::CanUse : ShopItemState::Lock;
    // Comes last so that being in use wins over both other states, even over Lock.
    if (ShopMgr::Instance().UseItemId() == ItemId()) itemState = ShopItemState::InUse;
}

bool ShopItemInfo::CanUnLock() const {
    switch (refShop->UnLockType) {
        case UnLockType::None: return true;
        // Param changes meaning with the type: an amount of gold here, a task id for Task.
        case UnLockType::Gold: return CurrencyMgr::Instance().Gold() >= refShop->Param;
        case UnLockType::Task: return TaskMgr::Instance().TaskHasComplete(refShop->Param);
    }
    // Reached when the table holds a value outside the cases above; such an item cannot be
    // unlocked by condition.
    LogUndefined(refShop->UnLockType);
    return false;
}

UnLockItemResult ShopItemInfo::TryUnLockItem() {
    // Tests the cached state, not the save, so it is as fresh as the last Refresh.
    if (itemState != ShopItemState::Lock) return UnLockItemResult::Unlocked;
    if (!CanUnLock()) return UnLockItemResult::Fail;
    Send::SendMsg(SendType::TryUnLockItem, static_cast<int>(ItemId()));
    // Success says the request was sent; ShopMgr tests the condition again before it unlocks.
    return UnLockItemResult::Success;
}

void ShopItemInfo::UnLock() {
    LocalSave::SetBool(UnlockKey(), true);
    // Must follow the save, which it reads, and precede the message, which carries the new state.
    Refresh();
    Send::SendMsg(SendType::UnLockItemSuccess, itemState);
}

bool ShopItemInfo::HasNewItem() const {
    // The look a player started with is never news to them.
    return ItemId() != 0 && itemState == ShopItemState::CanUse && LocalSave::GetBool(NewKey(), true);
}

void ShopItemInfo::MarkSeen() {
    // The flag defaults to true, so an item with no entry counts as new; it is written once, and
    // later calls find false and skip the save.
    if (itemState != ShopItemState::Lock && LocalSave::GetBool(NewKey(), true)) LocalSave::SetBool(NewKey(), false);
}

namespace {
// The English text of a description with its number, in the number's plural form.
std::string English(const std::string& desc, const std::string& number) {
    // The plural form is chosen first, then the number is put into the chosen text.
    return tabletext::Format(engine::PluralRules::Choose(desc, {number}, "en"), {number});
}
}  // namespace

std::string ShopItemInfo::GetDesc() const {
    switch (refShop->UnLockType) {
        case UnLockType::None: return refShop->Desc;
        case UnLockType::Gold: return English(refShop->Desc, std::to_string(refShop->Param));
        case UnLockType::Task: {
            auto task = RefTask::GetRef(refShop->Param);
            // A task id with no row in the table gives an empty description.
            return task ? English(refShop->Desc, std::to_string(task->Condition)) : std::string();
        }
    }
    LogUndefined(refShop->UnLockType);
    return "";
}

std::vector<std::any> ShopItemInfo::DescValues() const {
    switch (refShop->UnLockType) {
        case UnLockType::None: return {};
        case UnLockType::Gold: return {std::to_string(refShop->Param)};
        case UnLockType::Task: {
            auto task = RefTask::GetRef(refShop->Param);
            if (task) return {std::to_string(task->Condition)};
            return {};
        }
    }
    // An undefined type gives no values and, unlike GetDesc, logs nothing.
    return {};
}

std::string ShopItemInfo::GetProgress() const {
    std::string value, target;
    switch (refShop->UnLockType) {
        case UnLockType::Task: {
            TaskInfo* task = TaskMgr::Instance().GetTaskInfo(refShop->Param);
            if (!task) {
                // Without the task there is neither a value nor a target to show, so the text is
                // empty.
                engine::Log::Error("taskinfo is null:" + std::to_string(refShop->Param));
                return "";
            }
            value = std::to_string(task->CurValue());
            target = std::to_string(task->refTask->Condition);
            break;
        }
        case UnLockType::Gold:
            value = numfmt::Format0(CurrencyMgr::Instance().Gold());
            target = std::to_string(refShop->Param);
            break;
        case UnLockType::None: return "";
        default: LogUndefined(refShop->UnLockType); return "";
    }
    // The colour follows the same test as unlocking: 120 gold against a Param of 100 gives
    // "<color=#00FF00>120</color>/100".
    const char* colour = CanUnLock() ? "#00FF00" : "#FF0000";
    return std::string("<color=") + colour + ">" + value + "</color>/" + target;
}
