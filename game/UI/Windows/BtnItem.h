#pragma once
// One booster button of the level screen: its lock, its stock badge or its add badge, and what a tap does.
#include "Frame/Payload.h"
#include "Frame/Send.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/UI.h"

class BtnInfo;

class BtnItem {
public:
    BtnItem(engine::GameObject* go, BtnInfo* info);
    engine::GameObject* go;
    engine::Transform* Trans;
    BtnInfo* btnInfo;
    static constexpr glm::vec4 kLockedIcon{0.55f, 0.55f, 0.6f, 0.6f};
    engine::Image* imgUnlock = nullptr;
    engine::Image* imgIcon = nullptr;  // the booster's own picture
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
    // The hint button: marks a tap that still wins, or says that none is left and shows the undo.
    void OnHintClick();
    void PulseUndo();

    Subscription levelSub_, propNumSub_;
};
