#pragma once
// The top-level game state and the screens that belong to each state.
#include <functional>
#include <string>

#include "Frame/GameState.h"
#include "Frame/Singleton.h"

class GameStateMgr : public Singleton<GameStateMgr> {
public:
    // How screens are opened and closed by class name. The window manager installs itself here;
    // until then each request is logged.
    struct Screens {
        std::function<void(const std::string&)> open;
        std::function<void(const std::string&)> close;
    };

    void Init() {}
    void Clear() {}
    void SwitchState(GameState state);
    void SetScreens(Screens screens) { screens_ = std::move(screens); }

    GameState curState = GameState::None;
    GameState preState = GameState::None;

private:
    friend Singleton<GameStateMgr>;
    GameStateMgr() = default;
    void Open(const std::string& window);
    void Close(const std::string& window);
    Screens screens_;
};
