#pragma once
// One task: a counter of its kind reaching its threshold, completed once and for good.
#include <memory>
#include <string>
#include <string_view>

#include "Data/GameTypes.h"
#include "Data/RefTask.h"

enum class TaskState : int32_t { Doing = 0, Complete = 1 };
MUNCHLANE_ENUM_NAMES(TaskState, "TaskState", {TaskState::Doing, "Doing"}, {TaskState::Complete, "Complete"});

class TaskInfo {
public:
    static constexpr std::string_view TASK_COMPLETE = "TaskComplete";

    explicit TaskInfo(std::shared_ptr<RefTask> row) : refTask(std::move(row)) {}

    // State from the saved flag, value from the shared counter; completes the task when the counter
    // has reached the threshold.
    void Refresh();
    int CurValue() const { return m_curValue; }
    // Stores the value and completes a task still doing once it reaches the threshold (the value
    // itself is not saved: counters belong to whoever counts).
    void SetCurValue(int value);
    // Saves the flag, refreshes, and sends TaskComplete [task id].
    void CompleteTask();

    int TaskId() const { return refTask->TaskId; }
    // "TaskComplete" and the task id, e.g. TaskComplete3.
    std::string CompleteKey() const { return std::string(TASK_COMPLETE) + std::to_string(TaskId()); }

    std::shared_ptr<RefTask> refTask;
    TaskState taskState = TaskState::Doing;

private:
    int m_curValue = 0;
};
