/*
 * Two ready-made convention sets: German is the struct's defaults unchanged, while English
 * overrides separators, date order, leading zeros and the 12-hour clock.
 */
#include "platform/FormatSettings.h"

namespace chartlog {

FormatSettings FormatSettings::German() {
    return FormatSettings{};
}

FormatSettings FormatSettings::English() {
    FormatSettings fs;
    fs.DecimalSeparator = '.';
    fs.ThousandSeparator = ',';
    fs.DateSeparator = '/';
    fs.TimeSeparator = ':';
    fs.Order = DateOrder::MDY;
    fs.DayLeadingZero = false;
    fs.MonthLeadingZero = false;
    fs.HourLeadingZero = false;
    fs.TwelveHour = true;
    return fs;
}

}  // namespace chartlog
