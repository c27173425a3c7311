#pragma once
// Unix time stamps and the local date-time text.
#include <cstdint>
#include <string>

#include "Frame/Payload.h"
#include "Frame/Send.h"
#include "Frame/Singleton.h"

class TimeMgr : public Singleton<TimeMgr> {
public:
    // Since 1970-01-01 00:00:00 UTC: whole seconds when bflag, else whole milliseconds; the fraction
    // is rounded to the nearest unit, a half to the even neighbour.
    static int64_t GetTimeStamp(bool bflag);
    // The local date and time as "M/d/yyyy h:mm:ss AM".
    static std::string GetTimeDesc();

    void Init();
    void Clear();
    void OnTimeUpdate(const Payload& objs);

    double curTime = 0;

private:
    friend Singleton<TimeMgr>;
    TimeMgr() = default;

    Subscription timeSub_;
};
