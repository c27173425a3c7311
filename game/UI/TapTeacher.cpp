#include "UI/TapTeacher.h"

#include "Battle/AnimalMgr.h"
#include "Battle/AnimalView.h"
#include "Battle/BoardModel.h"
#include "Battle/LevelHint.h"
#include "Battle/LevelMgr.h"
#include "UI/WindowMgr.h"
#include "engine/Engine.h"

void TapTeacher::Awake() { clickSub_ = Send::Listen(SendType::ClickAnimal, this, &TapTeacher::OnClickAnimal); }

void TapTeacher::OnClickAnimal(const Payload&) {
    tapped_ = true;
    Unrest();
}

void TapTeacher::Update() {
    auto& level = LevelMgr::Instance();
    auto& hint = LevelHint::Instance();
    if (level.sceneType != SceneType::Level || level.Level() != kLevel) {
        // Another board: the next first level starts from the beginning.
        if (pointing_ && hint.Marker()) hint.Clear();
        pointing_ = tapped_ = false;
        Unrest();
        return;
    }
    if (hint.Marker()) return;  // pointing already, until the tap takes it off
    pointing_ = false;
    // Nothing over the board (a guide still to read, the settings, a result) and nothing moving.
    auto& windows = WindowMgr::Instance();
    for (const char* w : {"GuideWindow", "SettingWindow", "SuccessWindow", "FailWindow", "ChangeMaskWindow"})
        if (windows.IsOpen(w)) {
            Unrest();
            return;
        }
    auto position = boardmodel::Now();
    if (!position || !boardmodel::AtRest()) {
        Unrest();
        return;
    }
    if (tapped_ && !rested_) {
        if (!rest_.Running()) rest_.Start(kWaitAfterTap, [this] { rested_ = true; });
        return;
    }
    LevelHint::Result r = LevelHint::Find(*position);
    if (r.kind != LevelHint::Kind::Move) return;
    if (AnimalView* view = AnimalMgr::Instance().At(r.cell % position->Columns(), r.cell / position->Columns())) {
        hint.Mark(*view);
        pointing_ = hint.Marker() != nullptr;
    }
}
