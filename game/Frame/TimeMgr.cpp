#include "Frame/TimeMgr.h"

#include <ctime>

#include "Frame/Send.h"
#include "engine/Clock.h"

namespace {
int64_t RoundHalfEven(int64_t micros, int64_t unit) {
    int64_t q = micros / unit, r = micros % unit;
    if (r < 0) {
        r += unit;
        --q;
    }
    int64_t twice = 2 * r;
    if (twice > unit || (twice == unit && (q % 2 != 0))) ++q;
    return q;
}
}  // namespace

int64_t TimeMgr::GetTimeStamp(bool bflag) {
    int64_t us = engine::WallClock::NowMicros();
    return RoundHalfEven(us, bflag ? 1000000 : 1000);
}

std::string TimeMgr::GetTimeDesc() {
    std::time_t t = static_cast<std::time_t>(engine::WallClock::NowMicros() / 1000000);
    std::tm tm{};
    localtime_r(&t, &tm);
    int hour12 = tm.tm_hour % 12 == 0 ? 12 : tm.tm_hour % 12;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d/%d/%d %d:%02d:%02d %s", tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900, hour12,
                  tm.tm_min, tm.tm_sec, tm.tm_hour < 12 ? "AM" : "PM");
    return buf;
}

void TimeMgr::Init() { Send::RegisterMsg(SendType::TimeUpdate, {this, &TimeMgr::OnTimeUpdate}); }
void TimeMgr::Clear() { Send::UnregisterMsg(SendType::TimeUpdate, {this, &TimeMgr::OnTimeUpdate}); }
void TimeMgr::OnTimeUpdate(const Payload&) {}
