#pragma once
// An empty screen the content may open; it has no controls of its own.
#include "UI/WindowMgr.h"

class GameOverWindow : public BaseWindowWrapper<GameOverWindow> {
public:
    static constexpr std::string_view TypeName = "GameOverWindow";
};
