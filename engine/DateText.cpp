/*
 * Prints a tm with a twelve-hour clock, undoing its zero-based month and its years counted from
 * 1900.
 */
#include "engine/DateText.h"

#include <cstdio>

namespace engine {

std::string FormatUsDateTime(const std::tm& tm) {
    // Hours 0 and 12 both print as 12; 15 prints as 3.
    int hour12 = tm.tm_hour % 12 == 0 ? 12 : tm.tm_hour % 12;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d/%d/%d %d:%02d:%02d %s", tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900, hour12,
                  tm.tm_min, tm.tm_sec, tm.tm_hour < 12 ? "AM" : "PM");
    return buf;
}

}  // namespace engine
