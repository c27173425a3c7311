#pragma once
// The level screen: the level label, the home button and the booster bar.
#include <memory>
#include <vector>

#include "Frame/Payload.h"
#include "UI/WindowMgr.h"
#include "engine/Text.h"
#include "engine/UI.h"

class BtnInfo;

// One booster button: its lock, its stock badge or its add badge, and what a tap does.
class BtnItem {
public:
    BtnItem(engine::GameObject* go, BtnInfo* info);
    engine::GameObject* go;
    engine::Transform* Trans;
    BtnInfo* btnInfo;
    engine::Image* imgUnlock = nullptr;
    engine::Button* btnClick = nullptr;
    engine::Image* imgTip = nullptr;
    engine::Text* txtTip = nullptr;
    engine::Text* txtUnlockLevel = nullptr;
    engine::Image* imgAddTip = nullptr;

    void SetData();
    void ClearData();
    void LevelCheck();
    void FreshTip();
    void OnPropClick();
    void OnLevelChange(const Payload&) { LevelCheck(); }
    void OnPropNumChange(const Payload&) { FreshTip(); }

private:
    bool IsOpen() const;
};

class BottomPanel {
public:
    explicit BottomPanel(engine::GameObject* bar);
    engine::GameObject* go;
    engine::Transform* Trans;
    std::vector<std::unique_ptr<BtnItem>> btnList;
    void SetData();
    void ClearData();
};

class BattleWindow : public BaseWindowWrapper<BattleWindow> {
public:
    static constexpr std::string_view TypeName = "BattleWindow";
    engine::Text* txtLevel = nullptr;
    engine::Button* btnHome = nullptr;
    std::unique_ptr<BottomPanel> bottomPanel;

    void InitCtrl() override;
    void OnPreOpen() override;
    void OnOpen() override { RefreshText(); }
    void OnClose() override;
    void InitMsg() override;
    void ClearMsg() override;
    void RefreshText();
    void OnLevelChange(const Payload&) { RefreshText(); }
    // The level screen frames the board it is played on.
    bool BlocksBoard() const override { return false; }
};
