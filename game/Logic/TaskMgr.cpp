/*
 * Builds the task list from the table and keeps it in step with the stored counters.
 * TaskValueChange saves a counter and sends a message; OnTaskValueChange hears it and has the
 * tasks of that kind reread the store, which may complete them. SignMgr sends the same message for
 * its own counter.
 */
#include "Logic/TaskMgr.h"

#include "Frame/LocalSave.h"
#include "engine/Log.h"

void TaskMgr::Init() {
    InitList();
    valueSub_ = Send::Listen(SendType::TaskValueChange, this, &TaskMgr::OnTaskValueChange);
}

void TaskMgr::Clear() { valueSub_.Reset(); }

void TaskMgr::InitList() {
    taskInfoList.clear();
    for (auto& [id, row] : RefTask::cacheMap()) taskInfoList.push_back(std::make_unique<TaskInfo>(row));
    // Refreshed after the list is whole, so a completion announced here finds every task in it.
    for (size_t i = 0; i < taskInfoList.size(); ++i) taskInfoList[i]->Refresh();
}

TaskInfo* TaskMgr::GetTaskInfo(int taskId) {
    for (auto& t : taskInfoList)
        if (t->TaskId() == taskId) return t.get();
    return nullptr;
}

bool TaskMgr::TaskHasComplete(int taskId) {
    TaskInfo* info = GetTaskInfo(taskId);
    if (!info) {
        engine::Log::Error("taskinfo is null:" + std::to_string(taskId));
        return false;
    }
    return info->taskState == TaskState::Complete;
}

void TaskMgr::TaskValueChange(TaskType taskType, int value) {
    // Saved first: the tasks refreshed by the message read the counter from the store, not from
    // the payload.
    LocalSave::SetInt(taskType, value);
    Send::SendMsg(SendType::TaskValueChange, taskType);
}

void TaskMgr::OnTaskValueChange(const Payload& objs) {
    const TaskType* type = ArgPtr<TaskType>(objs, 0, "TaskMgr.OnTaskValueChange");
    if (!type) return;
    for (size_t i = 0; i < taskInfoList.size(); ++i)
        if (taskInfoList[i]->refTask->TaskType == *type) taskInfoList[i]->Refresh();
}
