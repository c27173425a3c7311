#pragma once
// The base of every screen: opening and closing with their animations on real time, the mask behind
// it and the close catcher around it. Windows are made once and kept.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "UI/WindowInfo.h"
#include "engine/Component.h"
#include "engine/Tween.h"
#include "engine/UI.h"

class MaskItemView;

class BaseWindow : public engine::Behaviour {
public:
    // The template of the tap area that closes a window, under ui/Prefab/.
    static constexpr std::string_view kClosePrefab = "WindowClose";
    // The window's class name, which is also its name in the window manager.
    virtual std::string_view WindowName() const = 0;

    WindowInfo* windowInfo();
    bool hasOpen = false;
    // Counts the window's openings, so what waits on a window can tell it is still the opening that
    // asked (a window closed and opened again since is another).
    int openings = 0;
    engine::GameObject* emptyClose = nullptr;
    MaskItemView* mask = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;

    // Called when the window is made from its template: the close catcher, the controls, the group alpha.
    void Awake() override;

    void DoOpen();
    void DoClose(bool needPlay);
    void ResetWindow();
    void PlayOpenAnim();
    void PlayCloseAnim();
    void AddMask();
    void AddClose();

    virtual void InitCtrl() {}
    virtual void DestroyUI() {}
    virtual void OnPreOpen() {}
    virtual void OnOpen() {}
    virtual void OnPreClose() {}
    virtual void OnClose();
    virtual void InitMsg() {}
    virtual void ClearMsg() {}
    virtual void InitBtn() {}
    virtual void CloseWindow();

    // The desktop's back key (Escape) presses the window's own back or close control, so it runs
    // exactly what a tap on that control runs; each window marks it Back in its control table
    // (UI/Windows/WindowControls.h). A window without one, or whose control is hidden or off now,
    // ignores the key.
    engine::Handle<engine::Button> backButton;
    // Presses backButton when it takes taps now; true when it did.
    bool Back();
    // A window waiting for the outcome of what it asked for (an advertisement and its reward) holds
    // its taps: its buttons and the back key do nothing until it lets go. Every opening starts free.
    void HoldTaps(bool hold);
    bool TapsHeld() const { return canvasGroup && !canvasGroup->interactable; }
    // A window that only lies over the screen (the currency bar, a toast) leaves the back key to the
    // window beneath it.
    virtual bool PassesBack() const { return false; }
    // Whether board taps are ignored while the window is open. The level screen, the currency bar,
    // the toast and the booster aiming banner (aiming is done by tapping the board) let them through.
    virtual bool BlocksBoard() const { return true; }

private:
    // The options of the tracked tween (which calls finish), of the side tween, and the group fade.
    struct WindowAnimParts {
        engine::TweenOptions tracked;
        engine::TweenOptions side;
        std::function<void(float)> fade;
    };
    WindowAnimParts AnimParts(void (BaseWindow::*finish)());
    void KillAnims();
    void ReleaseMask();
    WindowInfo* m_windowInfo = nullptr;
    engine::TweenHandle tweener, sideTween;
};

// Hands out the single instance of a window class (making the window, closed, when needed).
// T declares `static constexpr std::string_view TypeName`. Instance() asks the window manager, so it
// is defined in UI/WindowMgr.h, which every window file includes.
template <typename T>
class BaseWindowWrapper : public BaseWindow {
public:
    std::string_view WindowName() const override { return T::TypeName; }
    static T* Instance();

private:
    static inline engine::Handle<T> instance_;
};
