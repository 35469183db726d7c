// Date-time values as the files and the chart use them: days since
// 30 December 1899 as a double, the time of day as the fraction, local
// wall-clock time. Pure calendar arithmetic, no time zones.
#pragma once

#include <cstdint>

namespace chartlog {

using TDateTime = double;

constexpr double kSecondsPerDay = 86400.0;
constexpr double kOneSecond = 1.0 / kSecondsPerDay;

// Whole days of a date-time value (truncated toward zero).
inline int WholeDays(TDateTime t) {
    return static_cast<int>(t);
}

bool IsValidDate(int year, int month, int day);
// Days since 30.12.1899 of a valid date; callers check IsValidDate first.
int DaysFromDate(int year, int month, int day);
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int msec = 0);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                         int msec = 0);

struct DateParts {
    int Year = 1899, Month = 12, Day = 30;
};
struct TimeParts {
    int Hour = 0, Minute = 0, Second = 0, MSec = 0;
};
DateParts DecodeDate(TDateTime t);
TimeParts DecodeTime(TDateTime t);

// ISO day of the week: 1 = Monday ... 7 = Sunday.
int DayOfTheWeek(TDateTime t);
// ISO 8601 week number: weeks begin on Monday, week 1 holds the first Thursday.
int WeekOfTheYear(TDateTime t);
int DaysInMonth(int year, int month);

// The present moment and today's midnight in local time.
TDateTime Now();
TDateTime Today();

}  // namespace chartlog
