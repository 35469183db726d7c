// The statistics of rows as text: the lines of the readout box and the entry
// listing, the table of the command line and the CSV file. Texts are
// Windows-1252 like every text of the core, except the CSV (UTF-8).
#pragma once

#include <string>
#include <vector>

#include "chart/Readout.h"
#include "chart/RowStatistics.h"
#include "platform/FormatSettings.h"

namespace chartlog {

// "45 s" below a minute, else rounded to the minute: "32 min", "6 h 32 min",
// "6 h", "3 d 4 h 12 min" (parts that are 0 are left out).
std::string DurationText(TDateTime days);
// A share (0..1) in whole percent: "27 %"; "< 1 %" and "> 99 %" for a share
// that is not 0 or whole but rounds to it; "–" without a period to share.
std::string ShareText(double share);
// "6 h 32 min (27 %)": the time in a state and its share of the span.
std::string StateTimeText(TDateTime time, TDateTime span);

// The readout box's lines for a row (and the first lines of its entry
// listing): the period, then per object its description and
//   numeric: "Min 18,5 · Max 22,0 · Mittel 20,31 · zuletzt 21,0 · 143 Einträge"
//            ("keine Werte" when it has none in the period);
//   state:   one line per state, "offen 6 h 32 min (27 %), 4-mal" (the count
//            when it was entered), and "ohne Wert ..." for the time before
//            the object's first entry.
// The mean has one decimal more than the object's values.
std::vector<ReadoutLine> StatisticsLines(const RowStatistics& row, const FormatSettings& fs);

// The table of the command line: the period, then a table of the numeric
// objects (description, minimum, maximum, mean, last value, entries) and
// one of the state objects (description, state, time, share, times
// entered), each line ending in "\n". Columns are padded with blanks
// (one byte is one character in Windows-1252).
std::string StatisticsTable(const std::vector<RowStatistics>& rows, const FormatSettings& fs);

// The first line of the CSV (without its line end).
extern const char* const kStatisticsCsvHeader;

// The statistics as CSV for spreadsheet programs, the conventions of the
// entry export: UTF-8 with a byte-order mark, ";" between fields, lines
// ending in CR LF, a field holding ";", a quote or a line break quoted,
// numbers with the user's decimal separator and no thousands separator.
// Columns (kStatisticsCsvHeader):
//   Zeile         the description of the row's own object
//   Objekt, Bezeichnung   the object's name and description
//   Von, Bis      the period counted ("DD.MM.YYYY hh:mm:ss"; Bis is the
//                 present moment where that comes first)
//   Minimum, Maximum, Mittelwert, Letzter Wert   numeric objects, with the
//                 object's decimals (the mean one more); empty without values
//   Einträge      entries in the period
//   Zustand       state objects: the state's text, one line per state, and
//                 a line "ohne Wert" for the time before the first entry
//   Dauer         the time in the state as text ("6 h 32 min")
//   Dauer (s)     the same in whole seconds
//   Anteil (%)    its share of the period, one decimal
//   Eintritte     how often the state was entered
// A numeric object is one line with the state columns empty; a state
// object's lines leave the numeric columns empty.
std::string BuildStatisticsCsv(const std::vector<RowStatistics>& rows, const FormatSettings& fs);

}  // namespace chartlog
