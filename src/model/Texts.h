// The program's user texts in one place: every message, question, error,
// status text and dialog caption it says to the user is named here and
// written out in Texts.cpp, so a translator or reviewer finds them all in
// this file pair. The program uses the names and never spells a text out
// again (tests do, to pin its bytes).
//
// Here: message boxes with their captions and buttons, questions and input
// prompts, file-dialog titles, filters and default names, errors, the texts
// of the status panel (MsgPn), and the chart's own words (day and month
// names, "bis", the readout's no-value mark).
//
// Where they are used stay:
// - the captions that belong to a control's layout, built once with it: menu
//   items, page tabs, labels, buttons, group boxes, list items, tool tips,
//   accessible names and descriptions, the window titles of the dialogs in
//   src/ui/dialogs; they read best beside the layout they label;
// - file keys and file contents (view, project and settings keys, the CSV
//   header, the refresh state file): they belong to their format;
// - the command line's own texts (src/app/cli: usage and errors, English,
//   never shown by the window);
// - the messages of the platform layer (src/platform: the conversion errors
//   of ConvertError and the transfer errors of HttpError), which lies below
//   this table; such a message may stand inside a text from here.
//
// Encoding: every text is UTF-8 (what the Prompter and the status panel
// take), except the chart's own words, marked Windows-1252 below like every
// other text the canvas draws. The file-dialog filters are read
// as Windows-1252 by the Prompter: they are plain ASCII, the same in both.
// Texts are kept byte for byte as the program has always shown them, the
// inherited spellings included.
#pragma once

#include <string>

namespace chartlog {

// The inherited numbered text table: rows 1..39, rows 29, 31, 35, 37 empty,
// anything else gives "". Rows 2..20 name the weekdays and months in UTF-8.
const std::string& MsgTable(int row);

// The rows the program shows.
enum class MsgRow : int {
    NoEntrySelected = 1,     // "Kein Eintrag ausgewählt !"
    HistoryNotEnabled = 30,  // the object writes no history of its own
    ProjectFilter = 33,      // file filter of project files (*.SPG)
    HistoryFilter = 34,      // file filter of history files (*.HST)
    ViewFilter = 36,         // file filter of view files (*.HSV)
    InputCaption = 38,       // "Eingabe": the input box's caption
};
const std::string& MsgTable(MsgRow row);

namespace text {

// --- Message boxes and the standard dialogs (ui/QtPrompter) ---
extern const char* const ErrorCaption;         // box of an error
extern const char* const WarningCaption;       // box of a warning
extern const char* const InformationCaption;   // box of an information
extern const char* const ConfirmationCaption;  // box of a question
extern const char* const YesButton;
extern const char* const NoButton;
extern const char* const OKButton;
extern const char* const CancelButton;
extern const char* const OpenCaption;    // file dialog choosing a file to read
extern const char* const SaveAsCaption;  // file dialog choosing where to write
extern const char* const ColorCaption;   // colour dialog
extern const char* const FontCaption;    // font dialog

// --- Files, views and the project (model) ---
std::string FileNotFound(const std::string& path);
std::string FolderNotFile(const std::string& path);
std::string FileNotReadable(const std::string& path);
// A history load skipped `lines` lines whose date did not read; `firstBad`
// is the first such date, already quoted for a message (MessageQuote).
std::string BadDatesSkipped(const std::string& firstBad, long long lines);
// A project file's object whose keys did not read (`name` UTF-8).
std::string ObjectLoadError(const std::string& name);
// A view file's one-letter value that is empty.
extern const char* const RangeCheckError;
extern const char* const NewViewPrompt;    // the input box of "&Neue Ansicht..."
extern const char* const DefaultViewName;  // its start text and the default file name
std::string ViewSaved(const std::string& path);
std::string CannotSaveView(const std::string& path);
std::string UnstorablePath(const std::string& path);
extern const char* const UnsavedQuestion;  // closing with an unsaved view

// --- Composing the view ("Objekte") ---
extern const char* const AlreadyInView;

// --- Export and print ---
extern const char* const ImageFilter;  // "Qt filter|default pattern"
extern const char* const CsvFilter;
std::string ReplaceFile(const std::string& path);
std::string CannotWriteFile(const std::string& path);
extern const char* const ImageFormatHint;  // an image file name without a known ending
extern const char* const PrinterNotOpened;

// --- Window commands (app/window) ---
std::string ProjectFileNotFound(const std::string& path);
std::string HelpFileNotFound(const std::string& path);
extern const char* const UpdateWarning;
extern const char* const UpdaterMissing;
extern const char* const UpdatesFromSystem;

// --- The central unit: refresh errors and the status panel (MsgPn) ---
extern const char* const BadAddress;  // "Historydatei aktualisieren" without an address
extern const char* const BadWebPath;  // ... without a web-server path
// The central unit's file script failed: `action` ("del", ...) and the file
// as sent (UTF-8).
std::string CentralFileError(const std::string& action, const std::string& file);
// New lines older than the PC file's last entry: nothing is merged.
extern const char* const TimeCheckError;
// The panel without a history file (a first start): how to get a chart.
extern const char* const NoHistoryFile;
// While a transfer runs: the bytes received so far (below 0: none yet).
std::string TransferRunning(long long bytes);
// A refresh that changed nothing, with its cause (one of the causes below).
std::string RefreshFailed(const std::string& cause);
extern const char* const RefreshBusy;
extern const char* const RefreshCancelled;
// Causes of RefreshFailed; `error` is the transfer's or the file layer's own
// text, a detail of the cause (an empty one is left out where it may be).
extern const char* const CauseNoCentralFile;
std::string CauseHttpStatus(int status);
std::string CauseCopyNotWritable(const std::string& error);
std::string CauseTransferBroken(const std::string& error);
extern const char* const CauseNoAnswer;
extern const char* const CauseUnreachable;
std::string CauseNoConnection(const std::string& error);
extern const char* const CauseNoCompleteLine;
extern const char* const CauseTimeCheck;
std::string CauseCannotAppend(const std::string& error);
std::string CauseCannotReplace(const std::string& error);
// An overwrite with a shorter file kept the old one as `backup`.
std::string ShorterFileKept(const std::string& backup);
extern const char* const DeleteCancelled;

// --- The chart's period ---
// A chosen period longer than the longest one was cut.
extern const char* const PeriodTooLong;

// --- Drawn on the chart and in its readout (Windows-1252) ---
// Between the first and the last date of the period, above the rows.
extern const char* const PeriodTo;
// A moment without an entry at or before it (an en dash).
extern const char* const NoValue;

}  // namespace text

// The time axis's day and month names (Windows-1252).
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

// --- Statistics of the shown period ---
namespace text {
// Appended to the view's name for the default name of the file "Statistik
// als CSV..." writes ("Demo-Statistik.csv" beside "Demo.csv").
extern const char* const StatisticsFileSuffix;
}  // namespace text

}  // namespace chartlog
