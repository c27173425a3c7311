#pragma once
// Keeps the board's scenery: the world object made once and the floor in step with the level.
#include <memory>

#include "Battle/FloorView.h"
#include "Frame/MessageTable.h"
#include "Frame/Payload.h"
#include "Frame/Singleton.h"

class LevelViewMgr : public Singleton<LevelViewMgr> {
public:
    void CreateView();
    void Init() {
        CreateView();
        InitMsg();
    }
    void InitMsg();
    // The handlers in the order they listen on the bus.
    static const std::vector<MessageHandler<LevelViewMgr>>& Handlers();
    void ClearMsg();
    void Clear() { ClearMsg(); }
    // The first of the board's listeners: the old board comes down here before anyone rebuilds.
    void OnSceneChange(const Payload& objs);
    void OnLevelChange(const Payload& objs);
    void ShowGuideAnim(const Payload& objs);
    void HideGuideAnim(const Payload& objs);
    std::vector<glm::vec3>* GetMoveList() { return curWorldView ? &curWorldView->GetMoveList() : nullptr; }
    std::vector<glm::vec3>* GetOutPosList() { return curWorldView ? &curWorldView->GetOutPosList() : nullptr; }
    glm::vec3 GetBlockPos(const BlockInfo* b) const { return curWorldView ? curWorldView->GetBlockPos(b) : glm::vec3(0.0f); }

    std::unique_ptr<FloorView> curWorldView;

private:
    friend Singleton<LevelViewMgr>;
    LevelViewMgr() = default;

    std::vector<Subscription> subs_;
};
