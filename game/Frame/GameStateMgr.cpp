/*
 * Moves the game to a new state, remembers the one before, and opens or closes the windows that go
 * with the change.
 */
#include "Frame/GameStateMgr.h"

#include "Frame/BattleMgr.h"
#include "Frame/Screens.h"
#include "engine/Log.h"

void GameStateMgr::SwitchState(GameState state) {
    // Saved before curState is overwritten; repeating the current state makes both equal.
    preState = curState;
    curState = state;
    switch (state) {
        case GameState::None: break;
        case GameState::Loading: Screens::Open("LoadingWindow"); break;
        case GameState::Main:
            Screens::Open("MainWindow");
            Screens::Open("TopWindow");
            Screens::Close("BattleWindow");
            break;
        case GameState::Battle:
            Screens::Close("LoadingWindow");
            Screens::Open("BattleWindow");
            // The battle becomes Game only after its window was opened.
            BattleMgr::Instance().StartBattle();
            break;
        case GameState::GameOver: Screens::Open("GameOverWindow"); break;
        default: engine::Log::Error("Undefined:" + enums::ToString(state)); break;
    }
}
