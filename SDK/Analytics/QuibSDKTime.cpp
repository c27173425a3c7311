/*
 * Counts minutes of play and reports them as analytics and attribution events. Start restores the
 * saved counters, or begins a new record when there is none, and then runs a repeating timer into
 * CountMinute. Each setter changes the member and the preference together, so the counts carry
 * over to the next run. The day index decides whether the first-day minute event is still sent.
 */
#include "SDK/Analytics/QuibSDKTime.h"

#include <cstdio>

#include "SDK/QuibLog.h"
#include "SDK/SDKBundle.h"
#include "SDK/Services/Attribution.h"
#include "engine/Clock.h"
#include "engine/DateText.h"
#include "engine/Engine.h"

namespace QuibGames::Bundles::Internal::Analytics {
namespace {
engine::Preferences& Prefs() { return engine::Engine::Get().prefs(); }
}  // namespace

void QuibSDKTime::SetCountMinutes(int v) {
    m_countMinutes = v;
    Prefs().SetInt(COUNT_MINUTE_KEY, v);
}
void QuibSDKTime::SetCount10Minutes(int v) {
    m_count10Minutes = v;
    Prefs().SetInt(COUNT_TEN_MINUTE_KEY, v);
}
void QuibSDKTime::SetFirstTime(std::time_t t) {
    m_firstTime = t;
    Prefs().SetString(FIRST_QuibSDK_TIME_KEY, FormatUtc(t));
}
void QuibSDKTime::SetCountDayKey(int v) {
    m_countDayKey = v;
    Prefs().SetInt(COUNT_DAY_KEY, v);
}

std::time_t QuibSDKTime::TodayUtc() {
    std::time_t now = static_cast<std::time_t>(engine::WallClock::NowMicros() / 1000000);
    // Cuts the time down to midnight UTC: 1700000000 has the remainder 80000, which gives
    // 1699920000.
    return now - now % 86400;
}

std::string QuibSDKTime::FormatUtc(std::time_t t) {
    std::tm tm{};
    gmtime_r(&t, &tm);
    return engine::FormatUsDateTime(tm);
}

bool QuibSDKTime::ParseUtc(const std::string& text, std::time_t& out) {
    int mon = 0, day = 0, year = 0, hour = 0, min = 0, sec = 0;
    char ampm[3] = {0};
    if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d %2s", &mon, &day, &year, &hour, &min, &sec, ampm) != 7) return false;
    if (mon < 1 || mon > 12 || day < 1 || day > 31 || hour < 1 || hour > 12 || min > 59 || sec > 60) return false;
    std::string p = ampm;
    if (p != "AM" && p != "PM") return false;
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = mon - 1;
    tm.tm_mday = day;
    // The remainder comes first, so 12 AM becomes hour 0 and 12 PM becomes 12.
    tm.tm_hour = (hour % 12) + (p == "PM" ? 12 : 0);
    tm.tm_min = min;
    tm.tm_sec = sec;
    // Reads the fields as UTC, to match gmtime_r in FormatUtc; mktime would shift them by the
    // local zone.
    out = timegm(&tm);
    return true;
}

// Whole days since the first one: a first day of midnight on the 1st gives 2 on the 3rd.
int QuibSDKTime::CheckDay() const { return static_cast<int>((TodayUtc() - m_firstTime) / 86400); }

void QuibSDKTime::Start() {
    m_countDayKey = Prefs().GetInt(COUNT_DAY_KEY, 0);
    m_countMinutes = Prefs().GetInt(COUNT_MINUTE_KEY, -1);
    m_count10Minutes = Prefs().GetInt(COUNT_TEN_MINUTE_KEY, -1);
    // A missing preference reads as -1, so a negative count marks the first run.
    if (m_countMinutes < 0) {
        SetFirstTime(TodayUtc());
        SetCountMinutes(0);
        LogMinutesEvent();
    } else {
        std::string stored = Prefs().GetString(FIRST_QuibSDK_TIME_KEY, FormatUtc(TodayUtc()));
        std::time_t t = TodayUtc();
        // ParseUtc writes t on success alone, so a bad text leaves today in it.
        if (!ParseUtc(stored, t)) QuibLog::LogE(TAG, "the stored first day \"" + stored + "\" is not a date; today serves");
        m_firstTime = t;
    }
    // Once the index is positive it stays as saved; until then it is worked out again here and
    // each minute.
    if (m_countDayKey <= 0) SetCountDayKey(CheckDay());
    minute_.Start(MINUTES, [this] { CountMinute(); });
}

void QuibSDKTime::CountMinute() {
    SetCountMinutes(m_countMinutes + 1);
    // Stands before the limit check, so the ten-minute events go on past 300 minutes.
    if (m_countMinutes % TEN_MINUTE_CUTDOWN == 0) {
        SetCount10Minutes(m_count10Minutes + 1);
        LogMinutes10Event();
    }
    // Minute events therefore end with 299.
    if (m_countMinutes >= TIME_LIMIT) return;
    LogMinutesEvent();
    if (m_countDayKey <= 0) SetCountDayKey(CheckDay());
}

void QuibSDKTime::LogMinutesEvent() {
    SDKBundle::TrackCustomEvent(THOUSAND_MINUTES_EVENT, EventValues{m_countMinutes});
    // The second event covers minutes 0 to 49, and stops sooner once the day index is positive.
    if (m_countDayKey <= 0 && m_countMinutes <= MAX_TIME) SDKBundle::TrackCustomEvent(MINUTES_EVENT, EventValues{m_countMinutes});
}

void QuibSDKTime::LogMinutes10Event() { Services::Attribution::Event(TEN_MINUTES_EVENT); }

}  // namespace QuibGames::Bundles::Internal::Analytics
