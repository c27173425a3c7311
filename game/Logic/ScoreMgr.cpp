/*
 * Holds the running score and the saved best, announcing changes to both.
 */
#include "Logic/ScoreMgr.h"

#include "Data/GameTypes.h"
#include "Frame/LocalSave.h"
#include "Frame/Send.h"

// A run's score starts from nothing; only the best is kept.
void ScoreMgr::Init() {
    m_score = 0;
    m_bestScore = LocalSave::GetInt(TaskType::BestScore, 0);
}

void ScoreMgr::SetScore(int value) {
    int previous = m_score;
    m_score = value;
    // The best is raised before ScoreChange goes out, so its listeners read the new one. With a
    // best of 45, a score of 50 sends TaskValueChange first, then ScoreChange.
    if (value > m_bestScore) SetBestScore(value);
    Send::SendMsg(SendType::ScoreChange, value - previous, value);
}

void ScoreMgr::SetBestScore(int value) {
    m_bestScore = value;
    LocalSave::SetInt(TaskType::BestScore, value);
    Send::SendMsg(SendType::TaskValueChange, TaskType::BestScore);
}
