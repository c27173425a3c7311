/*
 * Puts a floor view over the pooled world object and keeps it in step with bus messages. Scene and
 * level changes both take the old board down, but only a level change rebuilds the floor. With no
 * view made, floor and guide calls do nothing.
 */
#include "Battle/LevelViewMgr.h"

#include "Battle/LevelMgr.h"
#include "Battle/LevelTeardown.h"
#include "Frame/ObjectPool.h"
#include "Frame/Send.h"

void LevelViewMgr::CreateView() {
    engine::GameObject* world = ObjectPool::Instance().Get("World", "World", true);
    if (!world) return;  // the loader has logged the missing template
    curWorldView = std::make_unique<FloorView>(world);
    // Null until LevelMgr has made its world info, in Init or WorldInit.
    curWorldView->SetData(LevelMgr::Instance().GetCurWorldInfo());
    world->SetActive(true);
}

const std::vector<MessageHandler<LevelViewMgr>>& LevelViewMgr::Handlers() {
    static const std::vector<MessageHandler<LevelViewMgr>> handlers = {
        {SendType::OnSceneChange, &LevelViewMgr::OnSceneChange},
        {SendType::OnLevelChange, &LevelViewMgr::OnLevelChange},
        {SendType::ShowGuideAnim, &LevelViewMgr::ShowGuideAnim},
        {SendType::HideGuideAnim, &LevelViewMgr::HideGuideAnim},
    };
    return handlers;
}

void LevelViewMgr::InitMsg() { subs_ = ListenAll(this, Handlers()); }
void LevelViewMgr::ClearMsg() { subs_.clear(); }

// Finishing level 3 tears down twice: SetLevel(4) sends OnLevelChange, then 4 reaches
// backSceneLevel and ChangeScene sends OnSceneChange, so teardown must accept a cleared board.
void LevelViewMgr::OnSceneChange(const Payload&) { LevelTeardown::Run(); }

void LevelViewMgr::OnLevelChange(const Payload&) {
    LevelTeardown::Run();
    if (curWorldView) curWorldView->CreateLevel();  // the floor last: the old one goes, the new one comes
}

void LevelViewMgr::ShowGuideAnim(const Payload& objs) {
    if (const auto* t = ArgPtr<GuideAnimType>(objs, 0, "LevelViewMgr.ShowGuideAnim"); t && curWorldView)
        curWorldView->ShowGuideAnim(*t);
}

void LevelViewMgr::HideGuideAnim(const Payload&) {
    if (curWorldView) curWorldView->HideGuideAnim();
}
