#include "Frame/SkyBoxMgr.h"

#include "Frame/LocalAssetMgr.h"
#include "Frame/LocalSave.h"
#include "engine/Engine.h"

int SkyBoxMgr::SkyNumber(int level) {
    int n = level % 5;
    return n == 0 ? 5 : n;
}

void SkyBoxMgr::OnGameStart() {
    // The level controller writes its level through to "LEVEL" whenever it changes.
    SetSkyForLevel(LocalSave::GetInt("LEVEL", 1));
}

void SkyBoxMgr::SetSkyForLevel(int level) {
    std::string name = "Skybox_" + std::to_string(SkyNumber(level));
    auto material = LocalAssetMgr::Instance().Load_Asset<engine::Material>("Materials", name);
    engine::Engine::Get().world().SetSkybox(material);
}
