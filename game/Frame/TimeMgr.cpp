/*
 * Reads the wall clock in microseconds and gives it as a rounded Unix stamp or as local date text;
 * between Init and Clear it also listens for TimeUpdate.
 */
#include "Frame/TimeMgr.h"

#include <ctime>

#include "Frame/Send.h"
#include "engine/Clock.h"
#include "engine/DateText.h"

namespace {
int64_t RoundHalfEven(int64_t micros, int64_t unit) {
    int64_t q = micros / unit, r = micros % unit;
    // Division truncates toward zero, so a negative remainder is moved up: -1500 by 1000 becomes q
    // -2, r 500, and the tie stays at the even -2.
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
    return engine::FormatUsDateTime(tm);
}

void TimeMgr::Init() { timeSub_ = Send::Listen(SendType::TimeUpdate, this, &TimeMgr::OnTimeUpdate); }
void TimeMgr::Clear() { timeSub_.Reset(); }
void TimeMgr::OnTimeUpdate(const Payload&) {}
