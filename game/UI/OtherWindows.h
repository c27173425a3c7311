#pragma once
// The small windows: the in-level settings menu, the transition mask, the toast tip, the tutorial
// guide and the loading screen.
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "Data/GameTypes.h"
#include "Frame/Payload.h"
#include "UI/WindowMgr.h"
#include "engine/Animator.h"
#include "engine/Routine.h"
#include "engine/Text.h"
#include "engine/UI.h"

class AniEventProxy;

class SettingWindow : public BaseWindowWrapper<SettingWindow> {
public:
    static constexpr std::string_view TypeName = "SettingWindow";
    engine::Button* btnClose = nullptr;
    engine::Button* btnExit = nullptr;
    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnCloseClick() { CloseWindow(); }
    void OnExitClick();
    // What leaving a level does while the screen is covered (also the fail screen's exit).
    static void LeaveLevel();
};

class ChangeMaskWindow : public BaseWindowWrapper<ChangeMaskWindow> {
public:
    static constexpr std::string_view TypeName = "ChangeMaskWindow";
    engine::Animator* animator = nullptr;
    AniEventProxy* aniEvent = nullptr;
    std::function<void()> action;
    void InitCtrl() override;
    // Opens the mask; the action runs once the screen is dark.
    void OpenWin(std::function<void()> action);
    void DarkDown();
};

class QuibMsgTipWindow : public BaseWindowWrapper<QuibMsgTipWindow> {
public:
    static constexpr std::string_view TypeName = "QuibMsgTipWindow";
    engine::Text* txtTitle = nullptr;
    engine::Animator* m_anim = nullptr;
    engine::Button* btnClose = nullptr;
    float curTime = 0;
    float closeTime = 1.5f;
    std::optional<engine::RoutineHandle> coDelay;
    void InitCtrl() override;
    void Load(const nlohmann::json& values, std::string& error) override;
    void ShowTip(const std::string& titleStr, const std::vector<std::any>& objs = {});
    void ShowNoAdTip() { ShowTip("No Ad Ready!"); }
    void OnPreOpen() override { curTime = 0; }
    void OnOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    void Update() override;
    void OnCloseClick();
    // A toast closes by itself; it neither holds the board nor takes the back key.
    bool PassesBack() const override { return true; }
    bool BlocksBoard() const override { return false; }

private:
    engine::Routine DelayClose();
};

class GuideWindow : public BaseWindowWrapper<GuideWindow> {
public:
    static constexpr std::string_view TypeName = "GuideWindow";
    GuideAnimType guideAnimType = GuideAnimType::AnimalClick;
    engine::Image* imgIcon = nullptr;
    engine::Text* txtTitle = nullptr;
    engine::Text* txtDesc = nullptr;
    engine::Button* btnClaim = nullptr;
    engine::Button* btnGuide = nullptr;
    engine::Button* btnClose = nullptr;
    void InitCtrl() override;
    void SetData(GuideAnimType type);
    void OnPreOpen() override { Fresh(); }
    void Fresh();
    void InitMsg() override;
    void ClearMsg() override;
    void OnGuideClick();
    void OnClaimClick();
    void OnCloseClick() { CloseWindow(); }
    void OnClose() override;
};

class LoadingWindow : public BaseWindowWrapper<LoadingWindow> {
public:
    static constexpr std::string_view TypeName = "LoadingWindow";
    void InitMsg() override;
    void ClearMsg() override;
    void OnLoadingProgress(const Payload&) {}
};
