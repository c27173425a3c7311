#pragma once
#include "Frame/Singleton.h"

// Kept for the player's future data; nothing creates it yet.
class PlayerMgr : public Singleton<PlayerMgr> {
public:
    void Init() {}
    void InitMsg() {}
    void Clear() {}
    void ClearMsg() {}
    void StartBattle() {}
    void OnUpdate() {}

private:
    friend Singleton<PlayerMgr>;
    PlayerMgr() = default;
};
