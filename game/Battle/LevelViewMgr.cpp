#include "Battle/LevelViewMgr.h"

#include "Battle/LevelMgr.h"
#include "Frame/ObjectPool.h"
#include "Frame/Send.h"

void LevelViewMgr::CreateView() {
    engine::GameObject* world = ObjectPool::Instance().Get("World", "World", true);
    if (!world) return;  // the loader has logged the missing template
    curWorldView = std::make_unique<FloorView>(world);
    curWorldView->SetData(LevelMgr::Instance().GetCurWorldInfo());
    world->SetActive(true);
}

void LevelViewMgr::InitMsg() {
    Send::RegisterMsg(SendType::OnSceneChange, {this, &LevelViewMgr::OnSceneChange});
    Send::RegisterMsg(SendType::OnLevelChange, {this, &LevelViewMgr::OnLevelChange});
    Send::RegisterMsg(SendType::ShowGuideAnim, {this, &LevelViewMgr::ShowGuideAnim});
    Send::RegisterMsg(SendType::HideGuideAnim, {this, &LevelViewMgr::HideGuideAnim});
}

void LevelViewMgr::ClearMsg() {
    Send::UnregisterMsg(SendType::OnSceneChange, {this, &LevelViewMgr::OnSceneChange});
    Send::UnregisterMsg(SendType::OnLevelChange, {this, &LevelViewMgr::OnLevelChange});
    Send::UnregisterMsg(SendType::ShowGuideAnim, {this, &LevelViewMgr::ShowGuideAnim});
    Send::UnregisterMsg(SendType::HideGuideAnim, {this, &LevelViewMgr::HideGuideAnim});
}

void LevelViewMgr::OnLevelChange(const Payload&) {
    if (curWorldView) curWorldView->CreateLevel();
}

void LevelViewMgr::ShowGuideAnim(const Payload& objs) {
    if (const auto* t = ArgPtr<GuideAnimType>(objs, 0, "LevelViewMgr.ShowGuideAnim"); t && curWorldView)
        curWorldView->ShowGuideAnim(*t);
}

void LevelViewMgr::HideGuideAnim(const Payload&) {
    if (curWorldView) curWorldView->HideGuideAnim();
}
