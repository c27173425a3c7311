#pragma once
// The static scenery of the puzzle: the world object with the waiting slots, the roads to the slots
// and off the board, the parent of tutorial hands, and the floor of the current level.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "Battle/WorldInfo.h"
#include "Data/GameTypes.h"
#include "engine/GameObject.h"

// One waiting slot on the board; its slot's unlock event reaches it by handle.
class BlockView : public engine::Object {
public:
    explicit BlockView(engine::GameObject* go);
    void SetData(BlockInfo* info);
    void Fresh();
    void ClearData();

    engine::GameObject* go;
    engine::Transform* Trans;
    engine::Transform* lockTF = nullptr;
    engine::Handle<BlockInfo> blockInfo;
};

class FloorView {
public:
    explicit FloorView(engine::GameObject* world);
    void SetData(WorldInfo* worldInfo);
    void CreateLevel();
    void OnLevelChange() { CreateLevel(); }
    glm::vec3 GetBlockPos(const BlockInfo* blockInfo) const;
    std::vector<glm::vec3>& GetMoveList() { return moveList; }
    std::vector<glm::vec3>& GetOutPosList() { return outList; }
    void ShowGuideAnim(GuideAnimType guideAnimType);
    void HideGuideAnim();
    void ClearData();

    engine::GameObject* go;
    engine::Transform* Trans;
    WorldInfo* worldInfo = nullptr;
    engine::Transform* block = nullptr;
    engine::Transform* move = nullptr;
    engine::Transform* outPos = nullptr;
    std::vector<std::unique_ptr<BlockView>> blockList;
    std::vector<glm::vec3> moveList;
    std::vector<glm::vec3> outList;
    engine::Handle<engine::GameObject> levelGO;  // pooled: the floor of the level shown
    engine::Transform* guideParent = nullptr;
    engine::Handle<engine::GameObject> guideGO;  // pooled: the tutorial hand shown, if any
};
