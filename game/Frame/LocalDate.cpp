/*
 * Converts between calendar dates, day numbers, stored text and wall-clock time. Adding days goes
 * through the day number, which takes care of month ends and leap years. Both parsers read their
 * text part by part with ReadPart, then check the ranges, and give nothing on the first mismatch.
 * Today and ParseClock depend on the local time zone; the day arithmetic does not.
 */
#include "Frame/LocalDate.h"

#include <algorithm>
#include <charconv>
#include <ctime>

#include "engine/Clock.h"
#include "engine/DateText.h"

namespace {
// Howard Hinnant's days-from-civil and its inverse.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so the leap day falls at the end: January and February belong
    // to the year before.
    y -= m <= 2;
    // Division rounds toward zero, so negative years are shifted first to round down to their
    // 400-year era.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era has 146097 days. For 1970-01-01 the year becomes 1969, era 4, yoe 369, doy 306 and
    // doe 135080; 584388 + 135080 - 719468 gives 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysIn(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month indexes the table, so it must be 1 to 12 before this is called.
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Reads a whole number of at most maxDigits digits at p, then expects sep (0: the end of the text).
bool ReadPart(const char*& p, const char* end, int maxDigits, char sep, int& out) {
    const char* start = p;
    auto r = std::from_chars(p, end, out);
    // A minus sign is accepted and counts toward maxDigits, so callers must check for negative
    // values.
    if (r.ec != std::errc() || r.ptr == start || r.ptr - start > maxDigits) return false;
    p = r.ptr;
    if (sep == 0) return true;
    if (p == end || *p != sep) return false;
    ++p;
    return true;
}
}  // namespace

LocalDate LocalDate::Today() {
    const std::time_t t = static_cast<std::time_t>(engine::WallClock::NowMicros() / 1000000);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

int64_t LocalDate::DayNumber() const {
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
}

LocalDate LocalDate::FromDayNumber(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365, so the last day of a leap year stays in its
    // own year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // Turns the March-based month back: mp 10 is January, and the year then goes up by one.
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

LocalDate LocalDate::AddDays(int64_t days) const { return FromDayNumber(DayNumber() + days); }

std::string LocalDate::MidnightText() const {
    // The hour, minute and second stay zero, which makes the text midnight.
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    return engine::FormatUsDateTime(tm);
}

std::optional<LocalDate> LocalDate::Parse(const std::string& text) {
    // "M/d/yyyy h:mm:ss AM"
    const char* p = text.data();
    const char* end = p + text.size();
    LocalDate d;
    int hour = 0, minute = 0, second = 0;
    if (!ReadPart(p, end, 2, '/', d.month) || !ReadPart(p, end, 2, '/', d.day) || !ReadPart(p, end, 4, ' ', d.year))
        return std::nullopt;
    if (!ReadPart(p, end, 2, ':', hour) || !ReadPart(p, end, 2, ':', minute) || !ReadPart(p, end, 2, ' ', second))
        return std::nullopt;
    // Everything left must be exactly the half-day mark, so trailing text is refused.
    const std::string half(p, end);
    if (half != "AM" && half != "PM") return std::nullopt;
    // The month is checked before DaysIn uses it.
    if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysIn(d.year, d.month)) return std::nullopt;
    if (hour < 1 || hour > 12 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    return d;
}

std::optional<int64_t> LocalDate::ParseClock(const std::string& text) {
    const char* p = text.data();
    const char* end = p + text.size();
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    // The shortest accepted form, "2026-06-01T10:00", has 16 characters.
    if (text.size() < 16 || !ReadPart(p, end, 4, '-', y) || !ReadPart(p, end, 2, '-', mo) || !ReadPart(p, end, 2, 'T', d) ||
        !ReadPart(p, end, 2, ':', h))
        return std::nullopt;
    // The colon after the hour is already consumed, so another one means that seconds follow.
    if (std::find(p, end, ':') != end) {
        if (!ReadPart(p, end, 2, ':', mi) || !ReadPart(p, end, 2, 0, sec)) return std::nullopt;
    } else if (!ReadPart(p, end, 2, 0, mi)) {
        return std::nullopt;
    }
    // ReadPart with a zero separator does not look past the number, so leftover text is caught
    // here.
    if (p != end || y < 1970 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > DaysIn(y, mo) || h > 23 || mi > 59 ||
        sec > 59 || h < 0 || mi < 0 || sec < 0)
        return std::nullopt;
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = sec;
    tm.tm_isdst = -1;  // the zone's own rule for that day
    const std::time_t t = std::mktime(&tm);
    // Early 1970 in a zone ahead of UTC can fall before the epoch and is refused.
    if (t == static_cast<std::time_t>(-1) || t < 0) return std::nullopt;
    return static_cast<int64_t>(t) * 1000000;
}
