#include "Frame/GameStateMgr.h"

#include "Frame/BattleMgr.h"
#include "engine/Log.h"

void GameStateMgr::Open(const std::string& window) {
    if (screens_.open)
        screens_.open(window);
    else
        engine::Log::Debug("GameStateMgr: open " + window);
}

void GameStateMgr::Close(const std::string& window) {
    if (screens_.close)
        screens_.close(window);
    else
        engine::Log::Debug("GameStateMgr: close " + window);
}

void GameStateMgr::SwitchState(GameState state) {
    preState = curState;
    curState = state;
    switch (state) {
        case GameState::None: break;
        case GameState::Loading: Open("LoadingWindow"); break;
        case GameState::Main:
            Open("MainWindow");
            Open("TopWindow");
            Close("BattleWindow");
            break;
        case GameState::Battle:
            Close("LoadingWindow");
            Open("BattleWindow");
            BattleMgr::Instance().StartBattle();
            break;
        case GameState::GameOver: Open("GameOverWindow"); break;
        default: engine::Log::Error("Undefined:" + enums::ToString(state)); break;
    }
}
