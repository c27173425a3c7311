#pragma once
// The top-level game state and the screens that belong to each state.
#include <functional>
#include <string>

#include "Frame/GameState.h"
#include "Frame/Singleton.h"

class GameStateMgr : public Singleton<GameStateMgr> {
public:
    void Init() {}
    void Clear() {}
    void SwitchState(GameState state);

    GameState curState = GameState::None;
    GameState preState = GameState::None;

private:
    friend Singleton<GameStateMgr>;
    GameStateMgr() = default;
};
