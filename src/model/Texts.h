// The program's numbered user-interface texts (UTF-8, for message boxes and
// dialogs) and the German weekday and month names of the time axis
// (Windows-1252, drawn on the canvas like every other chart text).
#pragma once

#include <string>

namespace chartlog {

// Row 1..39 of the text table; rows 29, 31, 35, 37 are empty.
const std::string& MsgTable(int row);
// ISO weekday 1 (Montag) .. 7 (Sonntag).
const std::string& DayNames(int isoWeekday);
// Month 1 (Januar) .. 12 (Dezember).
const std::string& MonthNames(int month);

// --- The previous period laid over the chart ---
namespace text {
// The check button under the chart and the menu entry (UTF-8; ASCII, so the
// same in Windows-1252).
extern const char* const PrevPeriodShow;  // "Vorperiode einblenden"
extern const char* const PrevPeriodHint;  // the button's hint
// The window's menu that holds the menu entry.
extern const char* const DisplayMenu;  // "&Anzeige"
// Before the previous period's value in the readout.
extern const char* const PrevPeriodValue;  // "Vorperiode"
}  // namespace text

}  // namespace chartlog
