#pragma once
// The transition mask: it darkens the screen, runs what was asked for behind it and lifts again.
#include <functional>

#include "UI/WindowMgr.h"
#include "engine/Animator.h"

class AniEventProxy;

class ChangeMaskWindow : public BaseWindowWrapper<ChangeMaskWindow> {
public:
    static constexpr std::string_view TypeName = "ChangeMaskWindow";
    engine::Animator* animator = nullptr;
    AniEventProxy* aniEvent = nullptr;
    std::function<void()> action;
    void InitCtrl() override;
    // Opens the mask; the action runs once the screen is dark.
    void OpenWin(std::function<void()> action);
    // The same through the mask when there is one; without it (its template missing) the action runs
    // at once and the error says so.
    static void Run(std::function<void()> action);
    void DarkDown();
};
