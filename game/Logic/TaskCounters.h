#pragma once
// Counts what the task kinds without a counter of their own measure, through TaskMgr.TaskValueChange:
// GameTimes, every level played to its end: won, or lost and left (a loss continued is not an end,
// so a level lost, continued and won counts once); GradeNum, the highest level reached;
// ReliveTimes, every continue after a lost level (told by the continue's reward). The sign-in days
// and the best score are counted by their owners.
#include "Data/GameTypes.h"
#include "Frame/Payload.h"
#include "Frame/Send.h"
#include "Frame/Singleton.h"

class TaskCounters : public Singleton<TaskCounters> {
public:
    // Listens from now on, and brings the level reached up to the stored level.
    void Init();
    void Clear();
    void OnLevelChange(const Payload&);
    void OnGameFail(const Payload&);
    // A level started or left: a loss not continued has ended its level.
    void OnSceneChange(const Payload&);
    void CountContinue();

private:
    friend Singleton<TaskCounters>;
    TaskCounters() = default;
    void Add(TaskType type, int by);
    void RaiseLevelReached();
    Subscription levelSub_, failSub_, sceneSub_;
    // A level was lost and has not been continued, retried or left yet.
    bool lossOpen_ = false;
};
