/*
 * Puts the game into Loading, brings in a scene at once or across frames, then switches to the
 * requested state.
 */
#include "Frame/LoadSceneMgr.h"

#include "Frame/CoDelegator.h"
#include "Frame/GameStateMgr.h"
#include "Frame/Send.h"
#include "engine/Engine.h"

void LoadSceneMgr::LoadScene(const std::string& sceneName, GameState nextState, bool syn) {
    GameStateMgr::Instance().SwitchState(GameState::Loading);
    if (syn)
        LoadSceneSyn(sceneName, nextState);
    else
        CoDelegator::Coroutine(LoadSceneAsyn(sceneName, nextState), "LoadSceneAsyn");
}

void LoadSceneMgr::LoadSceneSyn(const std::string& sceneName, GameState nextState) {
    engine::Engine::Get().LoadScene(sceneName);
    GameStateMgr::Instance().SwitchState(nextState);
}

// The name is taken by value because the routine can outlive the caller's string.
engine::Routine LoadSceneMgr::LoadSceneAsyn(std::string sceneName, GameState nextState) {
    auto load = engine::Engine::Get().LoadSceneAsync(sceneName);
    // A missing scene has been logged; the state still moves on so the game is not stuck loading.
    while (load && load->progress() < 1.0f) {
        // At progress 0.4 this sends 0.4 and waits a frame; at 1.0 the loop ends without a
        // message.
        Send::SendMsg(SendType::LoadingProgress, load->progress());
        co_await engine::NextFrame{};
    }
    GameStateMgr::Instance().SwitchState(nextState);
}
