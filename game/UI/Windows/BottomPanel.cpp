/*
 * Builds one BtnItem for each booster of the current world that has a matching child in the bar,
 * then shows and hides them together. The serial kept in builtFor_ tells SetData when the world
 * has changed and the items must be rebuilt before use.
 */
#include "UI/Windows/BottomPanel.h"

#include <string>

#include "Battle/LevelMgr.h"
#include "Battle/WorldInfo.h"
#include "Frame/EnumInfo.h"
#include "engine/Log.h"

BottomPanel::BottomPanel(engine::GameObject* bar) : go(bar), Trans(&bar->transform()) { Build(); }

void BottomPanel::Build() {
    btnList.clear();
    WorldInfo* world = LevelMgr::Instance().GetCurWorldInfo();
    if (!world) {
        engine::Log::Error("BattleWindow: no world to take the boosters from");
        return;
    }
    builtFor_ = world->serial;
    engine::GameObject* bar = go;
    for (auto& [type, info] : world->btnDic) {
        int index = info->refProp ? info->refProp->Index : -1;
        // A booster without a row has index -1 and asks for the child one past the last: with 5
        // children that is Child(5), which ends in the error below.
        engine::GameObject* child = bar->Child(static_cast<size_t>(index < 0 ? bar->ChildCount() : index));
        if (!child) {
            engine::Log::Error("BattleWindow: the booster bar has no button " + std::to_string(index) + " for " +
                               enums::ToString(type));
            continue;
        }
        btnList.push_back(std::make_unique<BtnItem>(child, info.get()));
    }
}

void BottomPanel::SetData() {
    if (WorldInfo* world = LevelMgr::Instance().GetCurWorldInfo(); world && world->serial != builtFor_) Build();
    for (auto& b : btnList) b->SetData();
    go->SetActive(true);
}

void BottomPanel::ClearData() {
    for (auto& b : btnList) b->ClearData();
    go->SetActive(false);
}
