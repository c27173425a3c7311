#pragma once
#include "Frame/Singleton.h"

// The sky of the level: Skybox_1 to Skybox_5 in turn.
class SkyBoxMgr : public Singleton<SkyBoxMgr> {
public:
    void Init() {}
    void InitMsg() {}
    void Clear() {}
    void ClearMsg() {}
    // Sets the sky of the current level.
    void OnGameStart();
    // Levels 1..5 give 1..5, level 6 gives 1 again.
    static int SkyNumber(int level);
    void SetSkyForLevel(int level);

private:
    friend Singleton<SkyBoxMgr>;
    SkyBoxMgr() = default;
};
