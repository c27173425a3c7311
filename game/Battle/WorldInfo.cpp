/*
 * Builds the slots and boosters of a level from the RefBlock and RefProp tables, then keeps their
 * state up to date. Level changes and resets fan out from WorldInfo to its slots, and a booster
 * change goes through its BtnInfo, which saves it and sends a message. The tables must be loaded
 * before a WorldInfo is made.
 */
#include "Battle/WorldInfo.h"

#include "Battle/LevelStars.h"
#include "Frame/CurrentLevel.h"
#include "Frame/LocalSave.h"
#include "Frame/Send.h"

BlockInfo::BlockInfo(WorldInfo* world, std::shared_ptr<RefBlock> ref) : worldInfo(world), refBlock(std::move(ref)) {
    hasUnlock = refBlock && CurrentLevel() >= refBlock->UnlockLevel;
}

// Fires UnlockChangeEvent once, on the change from locked to open; a slot already open at
// construction never fires it.
void BlockInfo::OnLevelChange() {
    if (hasUnlock || !refBlock || refBlock->UnlockLevel > CurrentLevel()) return;
    hasUnlock = true;
    if (UnlockChangeEvent) UnlockChangeEvent();
}

BtnInfo::BtnInfo(WorldInfo* world, std::shared_ptr<RefProp> ref) : worldInfo(world), refProp(std::move(ref)) {
    // Must come before the stock is read, because the save key is built from propType.
    if (refProp) propType = refProp->propType;
    m_PropNum = LocalSave::GetIntIn("BtnInfo", GetSaveKey(PROPNUM), 0, 0, kMostHeld);
}

std::string BtnInfo::GetSaveKey(std::string_view tag) const { return prefkey::Of(enums::ToString(propType), tag); }

void BtnInfo::SetPropNum(int value) {
    m_PropNum = value;
    // Saved before the message goes out, so a listener reads the new count from either place.
    LocalSave::SetInt(GetSaveKey(PROPNUM), value);
    Send::SendMsg(SendType::OnPropNumChange);
}

void BtnInfo::AddPropNum(int num) {
    if (num < 0) LevelStars::Instance().CountHelp();
    SetPropNum(m_PropNum + num);
}

WorldInfo::WorldInfo() {
    // When several rows share a type the last one is kept, while propOrder_ lists the type once,
    // at its first place.
    for (auto& [id, prop] : RefProp::cacheMap()) {
        if (!propDic.count(prop->propType)) propOrder_.push_back(prop->propType);
        propDic[prop->propType] = prop;
    }
    BtnInfoInit();
    BlockInit();
}

void WorldInfo::BtnInfoInit() {
    for (PropType t : propOrder_) btnDic[t] = std::make_unique<BtnInfo>(this, propDic[t]);
}

void WorldInfo::BlockInit() {
    // Appends without clearing, so a second call would double the slots.
    for (auto& [id, block] : RefBlock::cacheMap()) blockList.push_back(std::make_unique<BlockInfo>(this, block));
}

void WorldInfo::OnLevelChange() {
    for (auto& b : blockList) b->OnLevelChange();
}

BlockInfo* WorldInfo::BlockFullCheck() {
    for (auto& b : blockList)
        if (b->hasUnlock && !b->isOnAim) return b.get();
    return nullptr;
}

// Locked slots are ignored, so with no open slot the answer is true.
bool WorldInfo::AllCarArrive() const {
    for (auto& b : blockList)
        if (b->hasUnlock && !b->carArrive) return false;
    return true;
}

void WorldInfo::AddPropNum(PropType propType, int num) {
    auto it = btnDic.find(propType);
    if (it == btnDic.end()) {
        engine::Log::Error("WorldInfo.AddPropNum: no booster " + enums::ToString(propType));
        return;
    }
    it->second->AddPropNum(num);
}

std::shared_ptr<RefProp> WorldInfo::GetRefProp(PropType propType) const {
    auto it = propDic.find(propType);
    return it == propDic.end() ? nullptr : it->second;
}

void WorldInfo::ResetBlockState() {
    for (auto& b : blockList)
        if (b->hasUnlock) b->ResetBlock();
}
