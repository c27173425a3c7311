/*
 * Turns a task complete once its kind's counter reaches the threshold, whether the value is
 * reloaded or handed in.
 */
#include "Logic/TaskInfo.h"

#include "Frame/LocalSave.h"
#include "Frame/Send.h"

void TaskInfo::Refresh() {
    taskState = LocalSave::GetBool(CompleteKey(), false) ? TaskState::Complete : TaskState::Doing;
    m_curValue = LocalSave::GetInt(refTask->TaskType, 0);
    if (taskState == TaskState::Doing && m_curValue >= refTask->Condition) CompleteTask();
}

void TaskInfo::SetCurValue(int value) {
    m_curValue = value;
    if (taskState == TaskState::Doing && value >= refTask->Condition) CompleteTask();
}

void TaskInfo::CompleteTask() {
    // Saved before Refresh, which reads the flag back; otherwise it could find the task still
    // Doing and call CompleteTask again without end.
    LocalSave::SetBool(CompleteKey(), true);
    Refresh();
    Send::SendMsg(SendType::TaskComplete, static_cast<int>(TaskId()));
}
