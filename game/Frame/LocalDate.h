#pragma once
// Calendar days of the player's local date, read from the game's one wall clock: the day a claim is
// made on, the text it is stored as, and whole days between two of them.
#include <cstdint>
#include <optional>
#include <string>

struct LocalDate {
    int year = 1970, month = 1, day = 1;

    // Today in the local time zone, from engine::WallClock (so scripts and tests can move it).
    static LocalDate Today();
    // The date so many days away (negative: before).
    LocalDate AddDays(int64_t days) const;
    // Days since 1970-01-01 of the proleptic Gregorian calendar; the difference of two is the
    // number of midnights between them, whatever the time zone's summer time does.
    int64_t DayNumber() const;
    static LocalDate FromDayNumber(int64_t n);

    // The date at midnight in the en-US general form: "12/30/2026 12:00:00 AM".
    std::string MidnightText() const;
    // The date of such a text (any time of day is accepted and dropped); nothing when the text is
    // not one.
    static std::optional<LocalDate> Parse(const std::string& text);

    // A local date and time "2026-06-01T10:00" (seconds optional: "2026-06-01T10:00:30") as wall-clock
    // microseconds; nothing when the text is not one or names a moment before 1970 or after 9999.
    static std::optional<int64_t> ParseClock(const std::string& text);

    bool operator==(const LocalDate&) const = default;
};
