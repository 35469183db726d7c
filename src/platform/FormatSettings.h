// The user's conventions for date, time and number texts. Readers and the
// chart take every separator from here, never from the process locale.
#pragma once

#include <string>

namespace chartlog {

enum class DateOrder { DMY, MDY, YMD };

struct FormatSettings {
    char DecimalSeparator = ',';
    char ThousandSeparator = '.';
    char DateSeparator = '.';
    char TimeSeparator = ':';
    DateOrder Order = DateOrder::DMY;
    bool DayLeadingZero = true;    // "dd" rather than "d" in the short date
    bool MonthLeadingZero = true;  // "mm" rather than "m"
    bool HourLeadingZero = true;   // "hh" rather than "h" in the long time
    bool TwelveHour = false;       // long time with AM/PM designators
    std::string TimeAMString = "AM";
    std::string TimePMString = "PM";

    // German conventions: 05.03.2024 14:07:09, decimal comma.
    static FormatSettings German();
    // English (US-like) conventions: 3/5/2024 2:07:09 PM, decimal point.
    static FormatSettings English();
};

}  // namespace chartlog
