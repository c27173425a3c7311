/*
 * Covers a screen change: OpenWin starts the darkening animation and stores the action, an
 * animation event calls DarkDown to run it, and a later event closes the window. Run is the entry
 * for callers that must go on even when the mask is missing.
 */
#include "UI/Windows/ChangeMaskWindow.h"

#include "Battle/AniEventProxy.h"
#include "UI/Windows/WindowControls.h"
#include "engine/Log.h"

namespace {
// The animation and its events both sit on the root of the mask.
constexpr auto kControls = windowctl::Table(windowctl::Part(&ChangeMaskWindow::animator, "Root"),
                                            windowctl::Part(&ChangeMaskWindow::aniEvent, "Root"));
constexpr const char* kStartAnim = "changeWindowAnim_start";
constexpr const char* kLiftTrigger = "Disable";
}  // namespace

void ChangeMaskWindow::InitCtrl() {
    windowctl::Find(*this, kControls);
    if (aniEvent) aniEvent->DarkDownAction = [this] { DarkDown(); };
    // The callback holds no window pointer and finds the mask through WindowMgr by its type.
    AniEventProxy::CloseChangeMask = [] { WindowMgr::Instance().CloseWindow<ChangeMaskWindow>(); };
}

void ChangeMaskWindow::Run(std::function<void()> a) {
    if (ChangeMaskWindow* mask = Instance()) {
        mask->OpenWin(std::move(a));
        return;
    }
    engine::Log::Error("the transition mask cannot open (its window is missing); the screen changes without it");
    if (a) a();
}

void ChangeMaskWindow::OpenWin(std::function<void()> a) {
    WindowMgr::Instance().OpenWindow<ChangeMaskWindow>();
    if (animator) animator->Play(kStartAnim);
    action = std::move(a);
    if (!animator && action) {
        // Without its animation the mask would never call back: run the action now.
        auto run = std::move(action);
        action = nullptr;
        run();
        CloseWindow();
    }
}

// The action is taken out before it runs, so an action that asks for another transition can store
// its own without having it cleared here.
void ChangeMaskWindow::DarkDown() {
    auto run = std::move(action);
    action = nullptr;
    if (run) run();
    if (animator) animator->SetTrigger(kLiftTrigger);
}
