/*
 * Turns the level number into one of five skybox materials and sets it on the world.
 */
#include "Frame/SkyBoxMgr.h"

#include "Frame/LocalAssetMgr.h"
#include "Frame/CurrentLevel.h"
#include "engine/Engine.h"

int SkyBoxMgr::SkyNumber(int level) {
    // A multiple of 5 leaves 0, which becomes 5: level 10 gives 5, level 12 gives 2.
    int n = level % 5;
    return n == 0 ? 5 : n;
}

void SkyBoxMgr::OnGameStart() {
    SetSkyForLevel(CurrentLevel());
}

void SkyBoxMgr::SetSkyForLevel(int level) {
    std::string name = "Skybox_" + std::to_string(SkyNumber(level));
    auto material = LocalAssetMgr::Instance().Load_Asset<engine::Material>("Materials", name);
    engine::Engine::Get().world().SetSkybox(material);
}
