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

// --- Statistics of the shown period ---
namespace text {
// Appended to the view's name for the default name of the file "Statistik
// als CSV..." writes ("Demo-Statistik.csv" beside "Demo.csv").
extern const char* const StatisticsFileSuffix;
}  // namespace text

}  // namespace chartlog
