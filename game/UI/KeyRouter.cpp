/*
 * Polls for Escape on each update and passes it to WindowMgr's back target.
 */
#include "UI/KeyRouter.h"

#include "UI/WindowMgr.h"
#include "engine/Engine.h"

void KeyRouter::Update() {
    if (engine::Engine::Get().input().KeyPressed("Escape")) Back();
}

bool KeyRouter::Back() {
    BaseWindow* top = WindowMgr::Instance().BackTarget();
    return top && top->Back();
}
