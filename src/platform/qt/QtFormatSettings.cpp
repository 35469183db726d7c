/*
 * Builds number, date and time conventions from a Qt locale. Separators and the AM/PM texts are
 * converted to single-byte characters, with a default wherever one has no such form. Field order
 * and leading zeros are read from the short date and long time format patterns.
 */
#include "platform/qt/QtFormatSettings.h"

#include "platform/Ansi.h"

namespace chartlog {

namespace {

// Any result other than exactly one byte, or a '?', counts as unconvertible and gives `fallback`.
char AnsiChar(QChar c, char fallback) {
    std::string a = Utf16ToAnsi(std::u16string(1, c.unicode()));
    return a.size() == 1 && a[0] != '?' ? a[0] : fallback;
}

}  // namespace

FormatSettings FormatSettingsFromLocale(const QLocale& locale) {
    if (locale.language() == QLocale::C) return FormatSettings::German();
    FormatSettings fs;
    fs.DecimalSeparator = AnsiChar(locale.decimalPoint().at(0), ',');
    fs.ThousandSeparator = AnsiChar(
        locale.groupSeparator().isEmpty() ? QChar('.') : locale.groupSeparator().at(0), '.');
    const QString date = locale.dateFormat(QLocale::ShortFormat);
    const int d = date.indexOf('d'), m = date.indexOf('M'), y = date.indexOf('y');
    // Positions of the first d, M and y: "yyyy-MM-dd" gives y=0<m=5<d=8, so YMD; "M/d/yy" gives
    // m=0<d=2, so MDY; a pattern lacking M or d (-1) falls to DMY.
    if (y >= 0 && y < m && m < d)
        fs.Order = DateOrder::YMD;
    else if (m >= 0 && m < d)
        fs.Order = DateOrder::MDY;
    else
        fs.Order = DateOrder::DMY;
    fs.DayLeadingZero = date.contains("dd");
    fs.MonthLeadingZero = date.contains("MM");
    // The first non-letter is the separator; with none, the FormatSettings default stays.
    for (QChar c : date)
        if (!c.isLetter()) {
            fs.DateSeparator = AnsiChar(c, '.');
            break;
        }
    const QString time = locale.timeFormat(QLocale::LongFormat);
    fs.TwelveHour = time.contains("AP", Qt::CaseInsensitive);
    fs.HourLeadingZero = time.contains("hh") || time.contains("HH");
    for (QChar c : time)
        if (!c.isLetter()) {
            fs.TimeSeparator = AnsiChar(c, ':');
            break;
        }
    fs.TimeAMString = Utf16ToAnsi(locale.amText().toStdU16String());
    fs.TimePMString = Utf16ToAnsi(locale.pmText().toStdU16String());
    return fs;
}

}  // namespace chartlog
