#pragma once
// Loads the reference tables at start-up.
#include "Data/BaseRefDataMgr.h"
#include <vector>

#include "engine/Routine.h"

class RefDataMgr : public BaseRefDataMgr<RefDataMgr> {
public:
    struct Table {
        const char* name;  // the table's resource name under "refdata/"
        void (*load)(RefDataMgr&);
        bool basic;  // one of the start-up tables
    };
    // Every table the game loads, in loading order.
    static const std::vector<Table>& Tables();

    // The basic tables, at once, in their fixed order.
    void InitBasic();
    // The tables of the sign-in calendar, the tasks, the translations and the looks, each only when
    // the content has it.
    void InitExtra();
    // A routine that runs its (empty) list of loading routines; logs its start and end.
    engine::Routine Init();

private:
    friend Singleton<RefDataMgr>;
    RefDataMgr() = default;
};
