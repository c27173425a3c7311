/*
 * Holds the state of the battle, which begins at Wait and becomes Game when StartBattle runs.
 */
#pragma once
#include "Frame/GameState.h"
#include "Frame/Singleton.h"

class BattleMgr : public Singleton<BattleMgr> {
public:
    void Init() {}
    void InitMsg() {}
    void Clear() {}
    void ClearMsg() {}
    void StartBattle() { state = BattleState::Game; }

    BattleState state = BattleState::Wait;

private:
    friend Singleton<BattleMgr>;
    BattleMgr() = default;
};
