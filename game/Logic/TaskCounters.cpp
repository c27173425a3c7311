#include "Logic/TaskCounters.h"

#include <algorithm>
#include <limits>

#include "Frame/CurrentLevel.h"
#include "Frame/LocalSave.h"
#include "Logic/TaskMgr.h"

void TaskCounters::Init() {
    levelSub_ = Send::Listen(SendType::OnLevelChange, this, &TaskCounters::OnLevelChange);
    failSub_ = Send::Listen(SendType::OnGameFail, this, &TaskCounters::OnGameFail);
    sceneSub_ = Send::Listen(SendType::OnSceneChange, this, &TaskCounters::OnSceneChange);
    lossOpen_ = false;
    RaiseLevelReached();
}

void TaskCounters::Clear() {
    levelSub_.Reset();
    failSub_.Reset();
    sceneSub_.Reset();
    lossOpen_ = false;
}

// The level changes only when a level is won: the level ends, whether or not it was lost on the way.
void TaskCounters::OnLevelChange(const Payload&) {
    lossOpen_ = false;
    Add(TaskType::GameTimes, 1);
    RaiseLevelReached();
}

// A loss ends the level only once the player retries or leaves; a continue plays it on.
void TaskCounters::OnGameFail(const Payload&) { lossOpen_ = true; }

void TaskCounters::OnSceneChange(const Payload&) {
    if (!lossOpen_) return;
    lossOpen_ = false;
    Add(TaskType::GameTimes, 1);
}

void TaskCounters::CountContinue() { Add(TaskType::ReliveTimes, 1); }

void TaskCounters::Add(TaskType type, int by) {
    const int now = LocalSave::GetInt(type, 0);
    // A stored counter is the player's file and may hold anything: it stops at the top instead of wrapping.
    const int next = now > std::numeric_limits<int>::max() - by ? std::numeric_limits<int>::max() : std::max(now, 0) + by;
    TaskMgr::Instance().TaskValueChange(type, next);
}

void TaskCounters::RaiseLevelReached() {
    const int level = CurrentLevel();
    if (level > LocalSave::GetInt(TaskType::GradeNum, 0)) TaskMgr::Instance().TaskValueChange(TaskType::GradeNum, level);
}
