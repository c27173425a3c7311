#pragma once
// The tasks of the task table and the counters that complete them. A counter lives in the store
// under the name of its kind ("SignInDay", "BestScore", "GradeNum", "GameTimes", "ReliveTimes");
// every change of one is announced with TaskValueChange [kind] and refreshes the tasks of that kind.
#include <memory>
#include <vector>

#include "Data/GameTypes.h"
#include "Frame/Payload.h"
#include "Frame/Send.h"
#include "Frame/Singleton.h"
#include "Logic/TaskInfo.h"

class TaskMgr : public Singleton<TaskMgr> {
public:
    void Init();
    void Clear();
    void InitList();
    TaskInfo* GetTaskInfo(int taskId);
    // Complete; an unknown id is logged ("taskinfo is null:" + id) and counts as not complete.
    bool TaskHasComplete(int taskId);
    // Saves the counter of the kind and announces it.
    void TaskValueChange(TaskType taskType, int value);
    void OnTaskValueChange(const Payload& objs);

    std::vector<std::unique_ptr<TaskInfo>> taskInfoList;

private:
    friend Singleton<TaskMgr>;
    TaskMgr() = default;
    Subscription valueSub_;
};
