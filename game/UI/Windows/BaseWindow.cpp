/*
 * Runs one window's life from template to open, closed and open again. DoOpen and DoClose flip
 * hasOpen, call the virtual hooks in a fixed order and start an animation whose end calls OnOpen
 * or OnClose. The object stays active through the closing animation, and OnClose finally returns
 * the mask and deactivates it. Requests to close from the window itself go through the
 * WindowKeeper, so that the manager's list of open windows stays in step.
 */
#include "UI/Windows/BaseWindow.h"

#include "Frame/LocalAssetMgr.h"
#include "UI/MaskItemView.h"
#include "UI/Windows/WindowKeeper.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace {
engine::TweenManager& Tweens() { return engine::Engine::Get().tweens(); }
}  // namespace

WindowInfo* BaseWindow::windowInfo() {
    if (m_windowInfo && m_windowInfo->IsAlive()) return m_windowInfo;
    m_windowInfo = gameObject().GetComponent<WindowInfo>();
    if (!m_windowInfo) {
        engine::Log::Error("window " + std::string(WindowName()) + " has no WindowInfo; the defaults serve");
        // The added component is cached like a loaded one, so the error is logged once and the
        // window opens and closes without animation.
        m_windowInfo = gameObject().AddComponent<WindowInfo>();
    }
    return m_windowInfo;
}

void BaseWindow::Awake() {
    AddClose();
    // canvasGroup is still null while InitCtrl runs, so an override cannot use it there.
    InitCtrl();
    canvasGroup = gameObject().GetComponent<engine::CanvasGroup>();
    if (!canvasGroup) canvasGroup = gameObject().AddComponent<engine::CanvasGroup>();
}

void BaseWindow::KillAnims() {
    Tweens().Kill(tweener);
    Tweens().Kill(sideTween);
    tweener = {};
    sideTween = {};
}

// The reset and OnPreOpen run while the object is not yet activated, unless it is reopened during
// its closing animation. With no animation OnOpen runs inside PlayOpenAnim, before the mask is
// added.
void BaseWindow::DoOpen() {
    if (hasOpen) return;
    hasOpen = true;
    ++openings;
    ResetWindow();
    OnPreOpen();
    InitMsg();
    gameObject().SetActive(true);
    PlayOpenAnim();
    AddMask();
}

void BaseWindow::DoClose(bool needPlay) {
    if (!hasOpen) return;
    // Cleared before the hooks and the animation, so a second close is ignored and a reopening is
    // accepted while the window is still on its way out.
    hasOpen = false;
    ClearMsg();
    OnPreClose();
    if (needPlay)
        PlayCloseAnim();
    else
        OnClose();
}

void BaseWindow::ResetWindow() {
    WindowInfo* info = windowInfo();
    transform().SetLocalPosition(info->openAnimType == OpenAnimType::Position ? info->openPos : glm::vec3(0.0f));
    transform().SetLocalScale(glm::vec3(1.0f));
    if (canvasGroup) {
        canvasGroup->alpha = 1.0f;
        // Undoes what PlayCloseAnim and HoldTaps switched off, since the same object serves each
        // opening.
        canvasGroup->blocksRaycasts = true;
        canvasGroup->interactable = true;
    }
}

// Builds the options shared by both animations. Only the tracked tween calls finish, so a pair of
// tweens still ends in one call; finish is a pointer to a virtual method, so an override is what
// runs.
BaseWindow::WindowAnimParts BaseWindow::AnimParts(void (BaseWindow::*finish)()) {
    // Window animations run on real time, so a paused game still opens and closes its windows.
    WindowAnimParts parts;
    parts.tracked.unscaled = true;
    parts.tracked.onComplete = [this, finish] {
        // Emptied before finish runs, so a tween started by finish does not lose its handle.
        tweener = {};
        (this->*finish)();
    };
    parts.side.unscaled = true;
    // The fade holds a handle instead of the raw pointer and does nothing once the group is gone.
    engine::Handle<engine::CanvasGroup> group(canvasGroup);
    parts.fade = [group](float v) {
        if (auto* g = group.get()) g->alpha = v;
    };
    return parts;
}

void BaseWindow::PlayOpenAnim() {
    // Stops a closing that is still running; its end would otherwise call OnClose and hide the
    // window just reopened.
    KillAnims();
    WindowInfo* info = windowInfo();
    auto [tracked, side, fade] = AnimParts(&BaseWindow::OnOpen);
    switch (info->openAnimType) {
        case OpenAnimType::None: OnOpen(); break;
        case OpenAnimType::Position:
            transform().SetLocalPosition(info->defaultPos);
            tweener = Tweens().Move(&gameObject(), info->openPos, info->animTime, tracked);
            break;
        case OpenAnimType::Scale:
            transform().SetLocalScale(glm::vec3(0.0f));
            tweener = Tweens().Scale(&gameObject(), glm::vec3(1.0f), info->animTime, tracked);
            break;
        case OpenAnimType::Alpha:
            if (canvasGroup) canvasGroup->alpha = 0;
            tweener = Tweens().Value(0, 1, info->animTime, fade, tracked, &gameObject());
            break;
        case OpenAnimType::ScaleAndAlpha:
            if (canvasGroup) canvasGroup->alpha = 0;
            transform().SetLocalScale(glm::vec3(0.0f));
            tweener = Tweens().Scale(&gameObject(), glm::vec3(1.0f), info->animTime, tracked);
            sideTween = Tweens().Value(0, 1, info->animTime, fade, side, &gameObject());
            break;
        case OpenAnimType::Custom:
            OnOpen();
            engine::Log::Error("未实现");
            break;
    }
}

void BaseWindow::PlayCloseAnim() {
    KillAnims();
    // A closing window is on its way out: while it fades, shrinks or slides away, taps go to what
    // lies under it (the window and its mask are still drawn).
    if (canvasGroup) canvasGroup->blocksRaycasts = false;
    if (mask) mask->LetTapsThrough();
    WindowInfo* info = windowInfo();
    auto [tracked, side, fade] = AnimParts(&BaseWindow::OnClose);
    // Fading starts from the present value, so a window closed while its opening stands at alpha
    // 0.4 goes from 0.4 to 0 without a jump.
    float alpha = canvasGroup ? canvasGroup->alpha : 1.0f;
    switch (info->closeAnimType) {
        case OpenAnimType::None: OnClose(); break;
        case OpenAnimType::Position:
            transform().SetLocalPosition(info->openPos);
            tweener = Tweens().Move(&gameObject(), info->defaultPos, info->animTime, tracked);
            break;
        case OpenAnimType::Scale:
            tweener = Tweens().Scale(&gameObject(), glm::vec3(0.0f), info->animTime, tracked);
            break;
        case OpenAnimType::Alpha:
            tweener = Tweens().Value(alpha, 0, info->animTime, fade, tracked, &gameObject());
            break;
        case OpenAnimType::ScaleAndAlpha:
            tweener = Tweens().Scale(&gameObject(), glm::vec3(0.0f), info->animTime, tracked);
            sideTween = Tweens().Value(alpha, 0, info->animTime, fade, side, &gameObject());
            break;
        case OpenAnimType::Custom:
            OnClose();
            engine::Log::Error("未实现");
            break;
    }
}

// The view belongs to the keeper; the window only clears its data and forgets the pointer.
void BaseWindow::ReleaseMask() {
    if (mask) mask->ClearData();
    mask = nullptr;
}

void BaseWindow::AddMask() {
    if (!windowInfo()->mask) return;
    // A window reopened before its closing ended still has its earlier mask, which must be given
    // back before another is taken.
    ReleaseMask();
    WindowKeeper* keeper = WindowKeeper::Current();
    mask = keeper ? keeper->GetMaskView(&transform()) : nullptr;
}

void BaseWindow::AddClose() {
    if (!windowInfo()->closeOnEmpty || emptyClose) return;
    auto tmpl = LocalAssetMgr::Instance().Load_UIPrefab(std::string(kClosePrefab));
    if (!tmpl) return;
    auto& world = engine::Engine::Get().world();
    emptyClose = tmpl->Instantiate(world, &gameObject(), "");
    emptyClose->SetName("EmptyClose");
    // The first sibling lies beneath the others, so the window's own controls get their taps
    // before the catcher does.
    emptyClose->SetSiblingIndex(0);
    auto* button = emptyClose->GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Error("WindowClose has no button on its root");
        return;
    }
    button->RemoveAllListeners();
    button->AddListener([this] { CloseWindow(); });
}

// An override has to call this or do the same work, otherwise the mask stays and the object
// remains active.
void BaseWindow::OnClose() {
    ReleaseMask();
    gameObject().SetActive(false);
}

// Reaches DoClose by way of the keeper and the window's name; calling DoClose directly would leave
// that name in the manager's openList.
void BaseWindow::CloseWindow() {
    if (WindowKeeper* keeper = WindowKeeper::Current())
        keeper->CloseWindow(std::string(WindowName()));
    else
        engine::Log::Error("window " + std::string(WindowName()) + " closed with no window manager");
}

bool BaseWindow::Back() {
    engine::Button* button = backButton.get();
    // hasOpen is already false during the closing animation, so the key cannot press the button a
    // second time then.
    if (!hasOpen || !button || !button->TakesTaps()) return false;
    button->Click();
    return true;
}

void BaseWindow::HoldTaps(bool hold) {
    if (canvasGroup) canvasGroup->interactable = !hold;
}
