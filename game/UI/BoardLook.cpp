/*
 * Colours the sky and the pooled floor from the look row of the item in use, or puts back the
 * level's sky and the floor's stored colours when there is no row. Init subscribes to scene, level
 * and item changes, and each of these runs Apply, which works from the stored colours and not from
 * the last result.
 */
#include "UI/BoardLook.h"

#include <memory>

#include "Battle/LevelViewMgr.h"
#include "Data/RefLook.h"
#include "Frame/CurrentLevel.h"
#include "Frame/SkyBoxMgr.h"
#include "Logic/ShopMgr.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/MeshRenderer.h"

// Emptying the list first means a second Init still leaves just three subscriptions in it.
void BoardLook::Init() {
    subs_.clear();
    for (SendType t : {SendType::OnSceneChange, SendType::OnLevelChange, SendType::UseItemChange})
        subs_.push_back(Send::Listen(t, this, &BoardLook::OnChange));
    Apply();
}

void BoardLook::Clear() { subs_.clear(); }

void BoardLook::Apply() {
    const int inUse = ShopMgr::Instance().UseItemId();
    const auto* found = RefLook::cacheMap().Find(inUse);
    const RefLook* look = found ? found->get() : nullptr;
    if (look) {
        auto sky = std::make_shared<engine::Material>();
        sky->name = "Look_" + std::to_string(inUse);
        sky->color = look->SkyTop;
        sky->secondColor = look->SkyBottom;
        engine::Engine::Get().world().SetSkybox(sky);
    } else {
        SkyBoxMgr::Instance().SetSkyForLevel(CurrentLevel());
    }
    FloorView* view = LevelViewMgr::Instance().curWorldView.get();
    engine::GameObject* floor = view ? view->levelGO.get() : nullptr;
    // With no floor built yet, only the sky is changed.
    if (!floor) return;
    auto renderers = floor->GetComponents<engine::MeshRenderer>();
    auto* kept = floor->GetComponent<FloorColours>();
    // The colours must be stored before the loop below overwrites them; stored later, a look's
    // colours would pass for the floor's own.
    if (!kept) {
        kept = floor->AddComponent<FloorColours>();
        for (auto* r : renderers) kept->colours.push_back(r->color);
    }
    // The first shape is the ground; the ones between it and the last (the edge) are the lanes.
    for (size_t i = 0; i < renderers.size() && i < kept->colours.size(); ++i) {
        glm::vec3 c = glm::vec3(kept->colours[i]);
        // With four renderers, index 0 takes Ground, 1 and 2 take Lanes, and 3 keeps its stored
        // colour.
        if (look && i == 0) c = glm::vec3(look->Ground);
        else if (look && i + 1 < renderers.size()) c = glm::vec3(look->Lanes);
        // Alpha comes from the renderer's present colour; looks replace only red, green and blue.
        renderers[i]->color = glm::vec4(c, renderers[i]->color.a);
    }
}
