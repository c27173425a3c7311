#pragma once
// The toast: a short line that shows over the screen and closes by itself.
#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include "UI/WindowMgr.h"
#include "engine/Animator.h"
#include "engine/Timer.h"
#include "engine/Text.h"
#include "engine/UI.h"

class QuibMsgTipWindow : public BaseWindowWrapper<QuibMsgTipWindow> {
public:
    static constexpr std::string_view TypeName = "QuibMsgTipWindow";
    engine::Text* txtTitle = nullptr;
    engine::Animator* m_anim = nullptr;
    engine::Button* btnClose = nullptr;
    float closeTime = 1.5f;
    void InitCtrl() override;
    void Load(const nlohmann::json& values, std::string& error) override;
    // `seconds` keeps a longer line up for longer than the template's closeTime (0: closeTime).
    void ShowTip(const std::string& titleStr, const std::vector<std::any>& objs = {}, float seconds = 0);
    void ShowNoAdTip() { ShowTip("No Ad Ready!"); }
    void OnPreOpen() override;
    void OnOpen() override;
    void OnPreClose() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnCloseClick();
    // Whether its closing animation runs (it closes at the end of it).
    bool Closing() const { return closeDelay_.Running(); }
    // A toast closes by itself; it neither holds the board nor takes the back key.
    bool PassesBack() const override { return true; }
    bool BlocksBoard() const override { return false; }

private:
    double ShownTime() const { return std::max(closeTime, shownFor_); }
    void BeginClose();
    float shownFor_ = 0;  // this tip's time on screen when longer than closeTime
    engine::Timeout shown_;  // from the opening, on the game's time
    engine::Timeout closeDelay_{engine::TimeKind::Real};  // the closing animation
};
