/*
 * Converts between UTC seconds and local wall-clock seconds under a fixed rule: one hour ahead of
 * UTC in winter and two in summer. Summer time runs from 01:00 UTC on the last Sunday of March to
 * the same moment in October. Wall times are also turned into TDateTime values and into
 * "dd.mm.yyyy hh:nn:ss" text.
 */
#include "demogen/WallClock.h"

#include <cmath>

namespace chartlog::gen {

namespace {

constexpr Seconds kDay = 86400;

// UTC moment of 01:00 on the last Sunday of `month` in `year`.
Seconds ChangeMoment(int year, int month) {
    const int lastDay = DaysInMonth(year, month);
    TDateTime last = EncodeDate(year, month, lastDay);
    // back is the number of days to step back to the Sunday: if the last day is a Tuesday (2),
    // back is 2; if it is a Sunday, back is 0.
    const int back = DayOfTheWeek(last) % 7;  // Sunday (7) -> 0
    return static_cast<Seconds>(WholeDays(last) - back) * kDay + 3600;
}

void AppendTwo(std::string& out, int v) {
    out.push_back(static_cast<char>('0' + v / 10));
    out.push_back(static_cast<char>('0' + v % 10));
}

}  // namespace

bool IsSummerTime(Seconds utc) {
    // The year is taken from the UTC day, which is also the day that decides the two change
    // moments.
    const int year = DecodeDate(static_cast<TDateTime>(utc / kDay)).Year;
    return utc >= ChangeMoment(year, 3) && utc < ChangeMoment(year, 10);
}

Seconds UtcToWall(Seconds utc) {
    return utc + (IsSummerTime(utc) ? 7200 : 3600);
}

// The summer reading is tried first. In the repeated autumn hour both readings fit, so summer
// wins. In the skipped spring hour neither fits, and summer is returned: wall 02:30 gives 00:30
// UTC, which is before the change.
Seconds WallToUtc(Seconds wall) {
    const Seconds summer = wall - 7200;
    if (IsSummerTime(summer)) return summer;
    const Seconds winter = wall - 3600;
    if (!IsSummerTime(winter)) return winter;
    return summer;  // the skipped spring hour
}

TDateTime WallToDateTime(Seconds wall) {
    const Seconds days = wall / kDay;
    // Whole days plus the fraction of a day left over.
    return static_cast<TDateTime>(days) + static_cast<double>(wall - days * kDay) / 86400.0;
}

Seconds DateTimeToWall(TDateTime t) {
    // A whisker above, so that a time encoded from whole seconds stays on its second.
    return static_cast<Seconds>(std::floor(t * 86400.0 + 1e-3));
}

void AppendWallText(std::string& out, Seconds wall) {
    const Seconds days = wall / kDay;
    const DateParts d = DecodeDate(static_cast<TDateTime>(days));
    const int secs = static_cast<int>(wall - days * kDay);
    AppendTwo(out, d.Day);
    out.push_back('.');
    AppendTwo(out, d.Month);
    out.push_back('.');
    // The year is written as two two-digit halves, so 2026 becomes "20" then "26".
    AppendTwo(out, d.Year / 100);
    AppendTwo(out, d.Year % 100);
    out.push_back(' ');
    AppendTwo(out, secs / 3600);
    out.push_back(':');
    AppendTwo(out, secs / 60 % 60);
    out.push_back(':');
    AppendTwo(out, secs % 60);
}

}  // namespace chartlog::gen
