/*
 * Binds the world object's named children to the slot views, road points and guide parent, then
 * fills them for each level. The constructor does the lookups once, and SetData must follow to
 * pair slots with their data, build the floor and show the world. Floors and tutorial hands are
 * borrowed from the object pool and held by handle, so the previous one is given back before
 * another is taken.
 */
#include "Battle/FloorView.h"

#include "Data/JsonMgr.h"
#include "Frame/ObjectPool.h"
#include "engine/Log.h"

BlockView::BlockView(engine::GameObject* g) : go(g), Trans(&g->transform()) {
    if (auto* lock = g->Find("LockUI")) lockTF = &lock->transform();
}

void BlockView::SetData(BlockInfo* info) {
    blockInfo = info;
    Fresh();
    // The event holds a handle and not a plain pointer, so an unlock that fires after this view is
    // gone does nothing.
    if (info)
        info->UnlockChangeEvent = [self = engine::Handle<BlockView>(this)] {
            if (BlockView* v = self.get()) v->Fresh();
        };
    go->SetActive(true);
}

void BlockView::Fresh() {
    // A slot without data shows its lock, the same as one that is not yet open.
    if (lockTF) lockTF->gameObject().SetActive(!blockInfo || !blockInfo->hasUnlock);
}

void BlockView::ClearData() { go->SetActive(false); }

namespace {
engine::Transform* Child(engine::GameObject* world, const char* name) {
    auto* c = world->Find(name);
    if (!c) {
        engine::Log::Error(std::string("World template: no child ") + name);
        return nullptr;
    }
    return &c->transform();
}
// Positions are copied in child order when the view is built; moving the children later does not
// change the lists. A missing parent gives an empty list.
std::vector<glm::vec3> Points(engine::Transform* parent) {
    std::vector<glm::vec3> out;
    if (!parent) return out;
    for (int i = 0; i < parent->childCount(); ++i) out.push_back(parent->GetChild(i)->position());
    return out;
}
}  // namespace

FloorView::FloorView(engine::GameObject* world) : go(world), Trans(&world->transform()) {
    block = Child(world, "WaitBottom");
    move = Child(world, "MovePos");
    outPos = Child(world, "OutPos");
    guideParent = Child(world, "Guide");
    if (block)
        for (int i = 0; i < block->childCount(); ++i)
            blockList.push_back(std::make_unique<BlockView>(&block->GetChild(i)->gameObject()));
    moveList = Points(move);
    outList = Points(outPos);
}

void FloorView::SetData(WorldInfo* info) {
    worldInfo = info;
    if (info) {
        // Only the shorter length is paired: with 7 slot views and 5 rows, the last two views
        // receive no data, and surplus rows are ignored.
        if (info->blockList.size() < blockList.size())
            engine::Log::Error("FloorView: " + std::to_string(blockList.size()) + " slots but " +
                               std::to_string(info->blockList.size()) + " slot rows");
        for (size_t i = 0; i < blockList.size() && i < info->blockList.size(); ++i)
            blockList[i]->SetData(info->blockList[i].get());
    }
    CreateLevel();
    go->SetActive(true);
}

void FloorView::CreateLevel() {
    if (auto* old = levelGO.get()) ObjectPool::Instance().Recycle(old, false);
    levelGO.reset();
    auto* json = JsonMgr::Current();
    const o_Levels* layout = json ? json->GetCurLevels() : nullptr;
    if (!layout || layout->bx < 1) return;
    // The floor is chosen by board size and lane count: 6 columns, 8 rows and 4 lanes ask the pool
    // for "6x8_4".
    std::string name = std::to_string(layout->bx) + "x" + std::to_string(layout->Rows()) + "_" +
                       std::to_string(layout->Lanes());
    engine::GameObject* floor = ObjectPool::Instance().Get("Floor", name, true);
    levelGO = floor;
    if (!floor) return;
    floor->transform().SetParent(Trans, true);
    floor->SetActive(true);
}

// An unknown or null slot gives the origin; the null test keeps a view without data from matching
// a null argument.
glm::vec3 FloorView::GetBlockPos(const BlockInfo* blockInfo) const {
    for (auto& b : blockList)
        if (b->blockInfo == blockInfo && blockInfo) return b->Trans->position();
    return glm::vec3(0.0f);
}

void FloorView::ShowGuideAnim(GuideAnimType type) {
    // Returns the hand already shown, so at most one is out of the pool at a time.
    HideGuideAnim();
    engine::GameObject* hand = ObjectPool::Instance().Get("Guide", enums::ToString(type) + "Guide", guideParent, false);
    guideGO = hand;
    if (!hand) return;
    hand->transform().SetParent(guideParent, true);
    hand->transform().SetLocalPosition({100, 100, 100});
    hand->transform().SetLocalEulerAngles({0, 0, 0});
    hand->SetActive(true);
}

void FloorView::HideGuideAnim() {
    if (auto* hand = guideGO.get()) ObjectPool::Instance().Recycle(hand, true);
    guideGO.reset();
}

// The floor stays attached to the hidden world; the next CreateLevel recycles it.
void FloorView::ClearData() {
    for (auto& b : blockList) b->ClearData();
    HideGuideAnim();
    go->SetActive(false);
}
