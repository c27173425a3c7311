/*
 * Copies one task row into a record: its key, the kind of task and the number it is measured
 * against.
 */
#pragma once
// Tasks and the counter value that completes each. Table "refdata/task", keyed by "TaskId".
#include <cstdint>
#include <string>

#include "Data/GameTypes.h"
#include "Data/RefBase.h"

class RefTask : public RefRecord<RefTask, int32_t> {
public:
    static constexpr std::string_view TypeName = "RefTask";
    std::string GetFirstKeyName() const override { return "TaskId"; }
    void LoadByLine(const RowMap& _value, int _line) override {
        RefBase::LoadByLine(_value, _line);
        TaskId = GetInt("TaskId");
        // An empty cell gives the value 0 without a report; only a missing column drops the row.
        TaskType = GetEnum<::TaskType>("TaskType");
        Condition = GetInt("Condition");
    }

    int32_t TaskId = 0;
    ::TaskType TaskType = static_cast<::TaskType>(0);
    int32_t Condition = 0;
};
