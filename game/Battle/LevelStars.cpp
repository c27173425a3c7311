/*
 * Zeroes the help count, then again whenever the scene or level changes.
 */
#include "Battle/LevelStars.h"

void LevelStars::Init() {
    helps_ = 0;
    sceneSub_ = Send::Listen(SendType::OnSceneChange, this, &LevelStars::OnNewBoard);
    levelSub_ = Send::Listen(SendType::OnLevelChange, this, &LevelStars::OnNewBoard);
}
