#pragma once
// The score of a run and the best score ever.
#include "Frame/Singleton.h"

class ScoreMgr : public Singleton<ScoreMgr> {
public:
    void Init();
    int Score() const { return m_score; }
    void SetScore(int value);
    int BestScore() const { return m_bestScore; }
    void SetBestScore(int value);

private:
    friend Singleton<ScoreMgr>;
    ScoreMgr() = default;
    int m_score = 0;
    int m_bestScore = 0;
};
