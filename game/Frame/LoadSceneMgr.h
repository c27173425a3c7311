/*
 * Loads a scene and sets the game state around it: LoadScene enters Loading first, while the two
 * methods it hands over to set only the state that follows.
 */
#pragma once
// Scene loading, at once or across frames with progress messages.
#include <string>

#include "Frame/GameState.h"
#include "Frame/Singleton.h"
#include "engine/Routine.h"

class LoadSceneMgr : public Singleton<LoadSceneMgr> {
public:
    void Init() {}
    void Clear() {}
    void LoadScene(const std::string& sceneName, GameState nextState, bool syn);
    void LoadSceneSyn(const std::string& sceneName, GameState nextState);
    engine::Routine LoadSceneAsyn(std::string sceneName, GameState nextState);

private:
    friend Singleton<LoadSceneMgr>;
    LoadSceneMgr() = default;
};
