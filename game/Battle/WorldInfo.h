#pragma once
// The parts of a level that outlive a board: the waiting slots and the booster stock.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Data/GameTypes.h"
#include "Data/RefBlock.h"
#include "Data/RefProp.h"
#include "Frame/PrefKeys.h"
#include "engine/Object.h"

class WorldInfo;

// Animals and slot views refer to a slot by handle.
class BlockInfo : public engine::Object {
public:
    BlockInfo(WorldInfo* world, std::shared_ptr<RefBlock> ref);
    void OnLevelChange();
    void OnAnimalOut() { ResetBlock(); }
    void ResetBlock() {
        isOnAim = false;
        carArrive = false;
    }

    bool hasUnlock = false;
    WorldInfo* worldInfo;
    std::shared_ptr<RefBlock> refBlock;
    std::function<void()> UnlockChangeEvent;
    bool isOnAim = false;
    bool carArrive = false;
};

class BtnInfo {
public:
    static constexpr std::string_view PROPNUM = prefkey::PropNum;
    // The most of one booster a save may hold (far beyond what play gives; adding to it cannot
    // overflow).
    static constexpr int kMostHeld = 1'000'000;
    BtnInfo(WorldInfo* world, std::shared_ptr<RefProp> ref);
    int PropNum() const { return m_PropNum; }
    // Stores the stock and sends OnPropNumChange.
    void SetPropNum(int value);
    // A stock taken is a booster used: it costs the level a star.
    void AddPropNum(int num);
    std::string GetSaveKey(std::string_view tag) const;
    void OnLevelChange() {}

    WorldInfo* worldInfo;
    std::shared_ptr<RefProp> refProp;
    PropType propType = PropType::Magnet;

private:
    int m_PropNum = 0;
};

class WorldInfo {
public:
    WorldInfo();
    // Tells one world from the next: each world made in the process has a serial of its own (an
    // address may be reused by the next one).
    const uint64_t serial = NextSerial();
    WorldInfo(const WorldInfo&) = delete;
    WorldInfo& operator=(const WorldInfo&) = delete;

    void BtnInfoInit();
    void BlockInit();
    void OnLevelChange();
    // The first open slot nobody has claimed, or nullptr.
    BlockInfo* BlockFullCheck();
    bool AllCarArrive() const;
    void AddPropNum(PropType propType, int num);
    std::shared_ptr<RefProp> GetRefProp(PropType propType) const;
    void ResetBlockState();

    std::map<PropType, std::shared_ptr<RefProp>> propDic;
    std::map<PropType, std::unique_ptr<BtnInfo>> btnDic;
    std::vector<std::unique_ptr<BlockInfo>> blockList;

private:
    static uint64_t NextSerial() {
        return ++engine::SessionLocal<uint64_t, WorldInfo>();
    }
    std::vector<PropType> propOrder_;
};
