#pragma once
// The toast: a short line that shows over the screen and closes by itself.
#include <any>
#include <optional>
#include <string>
#include <vector>

#include "UI/WindowMgr.h"
#include "engine/Animator.h"
#include "engine/Routine.h"
#include "engine/Text.h"
#include "engine/UI.h"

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
    // `seconds` keeps a longer line up for longer than the template's closeTime (0: closeTime).
    void ShowTip(const std::string& titleStr, const std::vector<std::any>& objs = {}, float seconds = 0);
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
    float shownFor_ = 0;  // this tip's time on screen when longer than closeTime
};
