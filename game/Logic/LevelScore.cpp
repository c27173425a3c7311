/*
 * Drives ScoreMgr from bus messages: an animal leaving adds points, and a scene or level change
 * resets the score. It listens from Init until Clear.
 */
#include "Logic/LevelScore.h"

#include <limits>

#include "Logic/ScoreMgr.h"

void LevelScore::Init() {
    sceneSub_ = Send::Listen(SendType::OnSceneChange, this, &LevelScore::OnNewBoard);
    levelSub_ = Send::Listen(SendType::OnLevelChange, this, &LevelScore::OnNewBoard);
    outSub_ = Send::Listen(SendType::OnAnimalOut, this, &LevelScore::OnAnimalOut);
}

void LevelScore::Clear() {
    sceneSub_.Reset();
    levelSub_.Reset();
    outSub_.Reset();
}

void LevelScore::OnNewBoard(const Payload&) {
    // A score already at 0 is left alone, so no ScoreChange goes out for it.
    if (ScoreMgr::Instance().Score() != 0) ScoreMgr::Instance().SetScore(0);
}

void LevelScore::OnAnimalOut(const Payload&) {
    auto& score = ScoreMgr::Instance();
    const int now = score.Score();
    // Tested before adding, because signed overflow is undefined; the score stops at the int
    // maximum.
    score.SetScore(now > std::numeric_limits<int>::max() - kAnimalPoints ? std::numeric_limits<int>::max() : now + kAnimalPoints);
}
