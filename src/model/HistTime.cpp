#include "model/HistTime.h"

namespace chartlog {

namespace {

bool Digit(char c) {
    return c >= '0' && c <= '9';
}

// A time begins at `p`: one or two digits, then the time separator.
bool TimeFollows(const char* p, const char* end, char timeSeparator) {
    int digits = 0;
    while (p < end && Digit(*p) && digits < 3) ++p, ++digits;
    return digits >= 1 && digits <= 2 && p < end && *p == timeSeparator;
}

}  // namespace

void BlankDateTimeJoins(char* text, std::size_t size, const FormatSettings& fs) {
    char* const end = text + size;
    const bool slashDates = fs.DateSeparator == '/';
    for (char* p = text; p < end; ++p)
        if (*p == '/' && (!slashDates || TimeFollows(p + 1, end, fs.TimeSeparator))) *p = ' ';
}

}  // namespace chartlog
