#pragma once
// The score of the level on the board: every animal that leaves full scores kAnimalPoints; a level
// won (the level number moves on) or a board built again (start, retry, leaving) starts it from 0. The best score follows through ScoreMgr (and with it
// the best-score tasks).
#include "Frame/Payload.h"
#include "Frame/Send.h"
#include "Frame/Singleton.h"

class LevelScore : public Singleton<LevelScore> {
public:
    static constexpr int kAnimalPoints = 10;
    void Init();
    void Clear();
    void OnNewBoard(const Payload&);
    void OnAnimalOut(const Payload&);

private:
    friend Singleton<LevelScore>;
    LevelScore() = default;
    Subscription sceneSub_, levelSub_, outSub_;
};
