/*
 * Runs the level screen: it finds its controls by path, keeps the level label in step with the
 * current level and hands the booster bar to a BottomPanel. InitCtrl must come first, since it
 * fills the pointers that the tap bindings and the bar use. The bar is filled before the window
 * opens and emptied as it closes.
 */
#include "UI/Windows/BattleWindow.h"

#include "Battle/LevelMgr.h"
#include "Frame/Send.h"
#include "UI/Util.h"
#include "UI/Windows/SettingWindow.h"
#include "UI/Windows/WindowControls.h"

namespace {
constexpr auto kControls = windowctl::Table(
    windowctl::Part(&BattleWindow::txtLevel, "Root/LevelTxt"),
    // The back key opens the level's settings, as the home button does.
    windowctl::Tap(&BattleWindow::btnHome, "Root/btnHome", &BattleWindow::OnHomeClick, windowctl::Back),
    windowctl::Part(&BattleWindow::boosterBar, "Root/btnRoot"));
}  // namespace

void BattleWindow::InitCtrl() {
    windowctl::Find(*this, kControls);
    if (boosterBar) bottomPanel = std::make_unique<BottomPanel>(boosterBar);
}

void BattleWindow::OnPreOpen() {
    if (bottomPanel) bottomPanel->SetData();
}

void BattleWindow::OnClose() {
    if (bottomPanel) bottomPanel->ClearData();
    BaseWindow::OnClose();
}

void BattleWindow::InitMsg() {
    windowctl::BindTaps(*this, kControls);
    levelSub_ = Send::Listen(SendType::OnLevelChange, this, &BattleWindow::OnLevelChange);
}

void BattleWindow::ClearMsg() {
    windowctl::UnbindTaps(*this, kControls);
    levelSub_.Reset();
}

// Fading through a CanvasGroup leaves both objects active, so code that switches them on or off is
// not disturbed. The group is added on the first call and reused afterwards. A missing label or
// button is skipped.
void BattleWindow::ShowHeader(bool shown) {
    engine::GameObject* hint = boosterBar ? boosterBar->Find("btn4") : nullptr;
    for (engine::GameObject* o : {txtLevel ? &txtLevel->gameObject() : nullptr, hint}) {
        if (!o) continue;
        auto* group = o->GetComponent<engine::CanvasGroup>();
        if (!group) group = o->AddComponent<engine::CanvasGroup>();
        group->alpha = shown ? 1.0f : 0.0f;
        group->blocksRaycasts = shown;
    }
}

void BattleWindow::OnHomeClick() { WindowMgr::Instance().OpenWindow<SettingWindow>(); }

void BattleWindow::RefreshText() { Util::SetTextFormat(txtLevel, "LEVEL {0}", {LevelMgr::Instance().Level()}); }
