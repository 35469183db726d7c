// The entries of the view's objects in a time window as CSV for spreadsheet
// programs: UTF-8 with a byte-order mark, ";" between fields, a first line
// with the column names, one line per entry in time order.
#pragma once

#include <string>

#include "model/Workspace.h"

namespace chartlog {

// The first line (without its line end).
extern const char* const kCsvHeader;

// Lines "Zeit;Objekt;Bezeichnung;Wert;Zustand" for every entry of a view
// object with from <= Time <= to: the time as "DD.MM.YYYY hh:mm:ss", the
// object's name and description, the value with the object's decimals and
// the user's decimal separator (no thousands separator, up to 15 significant
// digits), and the state text for state objects. Entries with equal times
// keep their file order. Lines end with CR LF; a field holding ";", a quote
// or a line break is quoted.
std::string BuildCsv(const Workspace& ws, TDateTime from, TDateTime to);

// The same for the window the chart shows (ViewStart to ViewEnd).
std::string BuildViewCsv(const Workspace& ws);

// A text field of these files: the Windows-1252 text in UTF-8, quoted when
// it holds ";", a quote or a line break.
std::string CsvField(const std::string& ansi);

}  // namespace chartlog
