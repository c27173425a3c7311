#pragma once
// Counts what the task kinds without a counter of their own measure, through TaskMgr.TaskValueChange:
// GameTimes, every level played to its end (won or lost); GradeNum, the highest level reached;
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
    void CountContinue();

private:
    friend Singleton<TaskCounters>;
    TaskCounters() = default;
    void Add(TaskType type, int by);
    void RaiseLevelReached();
    Subscription levelSub_, failSub_;
};
