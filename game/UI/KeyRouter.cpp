#include "UI/KeyRouter.h"

#include <algorithm>
#include <string>

#include "UI/WindowMgr.h"
#include "engine/Engine.h"

namespace {
// Screens that frame the game rather than sit on it; Escape does not close them.
bool Frames(const std::string& name) {
    return name == "TopWindow" || name == "MainWindow" || name == "BattleWindow" || name == "LoadingWindow" ||
           name == "ChangeMaskWindow" || name == "GuideWindow";
}
}  // namespace

void KeyRouter::Update() {
    if (engine::Engine::Get().input().KeyPressed("Escape")) Back();
}

bool KeyRouter::Back() {
    auto& windows = WindowMgr::Instance();
    if (windows.IsOpen("ChangeMaskWindow")) return false;  // a scene change is under way
    auto& open = windows.openList;
    auto top = std::find_if(open.rbegin(), open.rend(), [](const std::string& n) { return !Frames(n); });
    if (top != open.rend()) {
        if (BaseWindow* w = windows.GetWindow(*top)) w->CloseWindow();
        return true;
    }
    if (windows.IsOpen("BattleWindow")) {
        windows.OpenWindow("SettingWindow");
        return true;
    }
    return false;
}
