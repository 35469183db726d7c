/*
 * Converts between the serial day count of TDateTime and calendar dates and clock times. Dates go
 * through a day count relative to 1970 (DaysFromCivil and CivilFromDays), shifted by kEpochOffset
 * to the 1899 base; times are fractions of 86400000 ms. For values before the base the integer
 * part holds the day and the fraction's magnitude holds the time, so EncodeDateTime subtracts the
 * time and DecodeTime reads the absolute fraction. Now reads the local wall clock and encodes it
 * the same way.
 */
#include "platform/DateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace chartlog {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // Counts years from March, so February's leap day falls at the year's end. Example: 1.3.2000
    // gives era 5, yoe 0, doy 0, hence 730485 - 719468 = 11017.
    y -= m <= 2;
    // Rounds down for negative years, keeping yoe within 0..399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// The inverse of DaysFromCivil: z is shifted to count from 1.3.0000, then split into 400-year eras
// and March-based months.
void CivilFromDays(long long z, int& y, int& m, int& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long yy = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

// 30.12.1899 is 25569 days before 1.1.1970.
constexpr long long kEpochOffset = 25569;

// The whole day a value belongs to. Before the epoch the fraction still
// counts forward from the day's midnight, so -1.25 is 29.12.1899 06:00.
long long DayNumber(TDateTime t) {
    return static_cast<long long>(std::trunc(t));
}

}  // namespace

// 1900 is not a leap year, 2000 is.
bool IsLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Months outside 1..12 give 0, so IsValidDate refuses every day in them.
    if (month < 1 || month > 12) return 0;
    return kDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

bool IsValidDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month);
}

// Example: 1.1.1970 gives 0 + 25569 = 25569.
int DaysFromDate(int year, int month, int day) {
    return static_cast<int>(
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
        kEpochOffset);
}

TDateTime EncodeDate(int year, int month, int day) {
    return DaysFromDate(year, month, day);
}

TDateTime EncodeTime(int hour, int minute, int second, int msec) {
    // Example: 14:07:09 is 50829000 ms, about 0.58830 of a day.
    return (hour * 3600000.0 + minute * 60000.0 + second * 1000.0 + msec) / 86400000.0;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec) {
    TDateTime d = EncodeDate(year, month, day);
    TDateTime t = EncodeTime(hour, minute, second, msec);
    // Before the base, d is negative and the time is subtracted: 29.12.1899 06:00 gives -1 - 0.25
    // = -1.25.
    return d >= 0 ? d + t : d - t;
}

DateParts DecodeDate(TDateTime t) {
    DateParts p;
    CivilFromDays(DayNumber(t) - kEpochOffset, p.Year, p.Month, p.Day);
    return p;
}

TimeParts DecodeTime(TDateTime t) {
    // Round to whole milliseconds first so 14:05:00 stored as 14:04:59.9999
    // reads back as 14:05:00.
    double frac = std::fabs(t - std::trunc(t));
    long long ms = std::llround(frac * 86400000.0);
    // A fraction that rounds up to a whole day, such as 23:59:59.9999, stays 23:59:59.999 instead
    // of reading hour 24.
    if (ms >= 86400000) ms = 86399999;
    TimeParts p;
    p.Hour = static_cast<int>(ms / 3600000);
    p.Minute = static_cast<int>(ms / 60000 % 60);
    p.Second = static_cast<int>(ms / 1000 % 60);
    p.MSec = static_cast<int>(ms % 1000);
    return p;
}

int DayOfTheWeek(TDateTime t) {
    // 1.1.1970 was a Thursday (ISO 4).
    long long z = DayNumber(t) - kEpochOffset;
    // Example: z = 0 gives (0 + 7 + 3) % 7 = 3, returned as 4, Thursday. The +7 lifts the negative
    // remainders of days before 1970.
    long long wd = ((z % 7) + 7 + 3) % 7;  // 0 = Monday
    return static_cast<int>(wd) + 1;
}

int WeekOfTheYear(TDateTime t) {
    // The week belongs to the year of its Thursday.
    long long day = DayNumber(t);
    // Example: Friday 1.1.2021 gives Thursday 31.12.2020, which is day 365 after 1.1.2020, so week
    // 365 / 7 + 1 = 53.
    long long thursday = day - (DayOfTheWeek(t) - 1) + 3;
    DateParts p = DecodeDate(static_cast<double>(thursday));
    long long jan1 = DaysFromDate(p.Year, 1, 1);
    return static_cast<int>((thursday - jan1) / 7 + 1);
}

TDateTime Now() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t tt = system_clock::to_time_t(now);
    std::tm lt{};
#ifdef _WIN32
    localtime_s(&lt, &tt);
#else
    localtime_r(&tt, &lt);
#endif
    // Taken from the same clock reading as tt, so the seconds and milliseconds agree.
    int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return EncodeDateTime(lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday, lt.tm_hour, lt.tm_min,
                          lt.tm_sec, ms);
}

TDateTime Today() {
    // Drops the time of day, leaving local midnight.
    return std::trunc(Now());
}

}  // namespace chartlog
