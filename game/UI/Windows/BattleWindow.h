#pragma once
// The level screen: the level label, the home button and the booster bar.
#include <memory>

#include "Frame/Payload.h"
#include "Frame/Send.h"
#include "UI/WindowMgr.h"
#include "UI/Windows/BottomPanel.h"
#include "engine/Text.h"
#include "engine/UI.h"

class BattleWindow : public BaseWindowWrapper<BattleWindow> {
public:
    static constexpr std::string_view TypeName = "BattleWindow";
    engine::Text* txtLevel = nullptr;
    engine::Button* btnHome = nullptr;
    engine::GameObject* boosterBar = nullptr;
    std::unique_ptr<BottomPanel> bottomPanel;

    void InitCtrl() override;
    void OnPreOpen() override;
    void OnOpen() override { RefreshText(); }
    void OnClose() override;
    void InitMsg() override;
    void ClearMsg() override;
    void RefreshText();
    void OnLevelChange(const Payload&) { RefreshText(); }
    // The home button opens the level's settings.
    void OnHomeClick();
    // The level's title and the hint's button, at the top where a guide's panel stands while it is up:
    // hidden (and taking no taps) under the panel, shown again when it goes.
    void ShowHeader(bool shown);
    // The level screen frames the board it is played on.
    bool BlocksBoard() const override { return false; }

private:
    Subscription levelSub_;
};
