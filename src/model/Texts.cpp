/*
 * Holds the wording of every user text that Texts.h declares. The numbered table and the day and
 * month names are function-local statics, built on first use and returned by const reference, so a
 * caller may keep the reference. The named constants are fixed strings. The builder functions join
 * one path, count, status or error detail into fixed wording and return a new std::string the
 * caller owns.
 */
#include "model/Texts.h"

#include <array>
#include <string>

namespace chartlog {

// Index 0 is an empty placeholder so that a row number is its array index: 40 slots hold rows
// 0..39, and the initialiser runs once, on the first call.
const std::string& MsgTable(int row) {
    static const std::array<std::string, 40> kRows = {
        "",
        "Kein Eintrag ausgewählt !",
        "Montag",
        "Dienstag",
        "Mittwoch",
        "Donnerstag",
        "Freitag",
        "Samstag",
        "Sonntag",
        "Januar",
        "Februar",
        "März",
        "April",
        "Mai",
        "Juni",
        "Juli",
        "August",
        "September",
        "Oktober",
        "November",
        "Dezember",
        "Täglich",
        "Wochentag",
        "Wochenende",
        "Wochentag",
        "von Datum",
        "bis Datum",
        "von",
        "bis",
        "",
        "Für dieses Objekt wurde das Schreiben von Historydaten nicht explizit aktiviert. "
        "Falls ein entsprechend hoher Historylevel aktiviert wurde sind aber trotzdem "
        "eventuell Historydaten vorhanden.",
        "",
        "Es muss ein Name angegeben werden !",
        "Projektdatei (*.SPG)|*.SPG",
        "Historydatei (*.HST)|*.HST",
        "",
        "Historyansicht (*.HSV)|*.HSV",
        "",
        "Eingabe",
        "Vorhandene Datei überschreiben?",
    };
    static const std::string kEmpty;
    // Only rows 1..39 index the array; row 0, 40 or -1 returns the shared empty string, so no row
    // number can read outside kRows.
    return row >= 1 && row <= 39 ? kRows[static_cast<size_t>(row)] : kEmpty;
}

// Casts to the enum's int base, so MsgRow::ViewFilter reads row 36 and MsgRow::InputCaption reads
// row 38.
const std::string& MsgTable(MsgRow row) {
    return MsgTable(static_cast<int>(row));
}

namespace text {

// --- Message boxes and the standard dialogs ---
const char* const ErrorCaption = "Fehler";
// The captions and button texts are UTF-8 like the rest of the file; the ampersands in the button
// texts mark the access key for the Prompter's dialogs.
const char* const WarningCaption = "Warnung";
const char* const InformationCaption = "Information";
const char* const ConfirmationCaption = "Bestätigen";
const char* const YesButton = "&Ja";
const char* const NoButton = "&Nein";
const char* const OKButton = "OK";
const char* const CancelButton = "Abbrechen";
const char* const OpenCaption = "Öffnen";
const char* const SaveAsCaption = "Speichern unter";
const char* const ColorCaption = "Farbe";
const char* const FontCaption = "Schriftart";

// --- Files, views and the project ---
std::string FileNotFound(const std::string& path) {
    // Each path builder puts the path after a fixed lead-in and changes nothing in the path
    // itself.
    return "Datei nicht gefunden - " + path;
}

std::string FolderNotFile(const std::string& path) {
    return "Ordner statt Datei - " + path;
}

std::string FileNotReadable(const std::string& path) {
    return "Datei kann nicht gelesen werden - " + path;
}

std::string BadDatesSkipped(const std::string& firstBad, long long lines) {
    return "'" + firstBad + "' ist keine gültige Datums- und Uhrzeitangabe (" +
           std::to_string(lines) + (lines == 1 ? " Zeile" : " Zeilen") + " übersprungen)";
}

std::string ObjectLoadError(const std::string& name) {
    return "Error while loading Object" + name;
}

const char* const RangeCheckError = "Fehler bei Bereichsprüfung";
// The inherited spelling.
const char* const NewViewPrompt = "Neue Histroryansicht:";
const char* const DefaultViewName = "AnsichtXX";

std::string ViewSaved(const std::string& path) {
    return "Ansicht gespeichert - " + path;
}

std::string CannotSaveView(const std::string& path) {
    return "Die Ansicht konnte nicht gespeichert werden - " + path;
}

std::string UnstorablePath(const std::string& path) {
    return "Der Pfad kann in der Ansichtsdatei nicht gespeichert werden - " + path;
}

const char* const UnsavedQuestion =
    "Die letzten Änderungen wurden noch nicht gesichert? Soll jetzt gespeichert werden?";

// --- Composing the view ---
const char* const AlreadyInView = "Dieses Objekt ist schon in der Anzeige vorhanden.";

// --- Export and print ---
const char* const ImageFilter = "PNG-Bild (*.png);;SVG-Grafik (*.svg);;PDF-Dokument (*.pdf)|*.png";
// The part after the bar is the default pattern, as in ImageFilter.
const char* const CsvFilter = "CSV-Datei (*.csv)|*.csv";

std::string ReplaceFile(const std::string& path) {
    return path + " existiert bereits. Vorhandene Datei überschreiben?";
}

std::string CannotWriteFile(const std::string& path) {
    return "Die Datei konnte nicht geschrieben werden - " + path;
}

const char* const ImageFormatHint =
    "Das Diagramm wird als PNG, SVG oder PDF gespeichert: "
    "die Dateiendung .png, .svg oder .pdf wählt das Format.";
const char* const PrinterNotOpened = "Der Drucker konnte nicht geöffnet werden.";

// --- Window commands ---
std::string ProjectFileNotFound(const std::string& path) {
    return "Projektdatei nicht gefunden - " + path;
}

std::string HelpFileNotFound(const std::string& path) {
    return "Hilfedatei nicht gefunden - " + path;
}

const char* const UpdateWarning =
    "Zur Durchführung des Updates wird das Programm nun beendet. Ist das ok?";
const char* const UpdaterMissing = "MvUpdate.exe not found";
const char* const UpdatesFromSystem =
    "Dieses Programm wird über die Paketverwaltung des Systems aktualisiert "
    "(zum Beispiel mit „sudo apt upgrade“). Ein eigenes Update-Programm gibt es hier "
    "nicht; das Programm bleibt geöffnet.";

// --- The central unit ---
const char* const BadAddress =
    "Keine gültige IP-Adresse, bitte geben Sie eine gültige IP-Adresse ein.";
const char* const BadWebPath = "Ungültiger Zugriffspfad auf Zentrale.";

std::string CentralFileError(const std::string& action, const std::string& file) {
    return "Error file access on central " + action + " file " + file;
}

const char* const TimeCheckError =
    "Fehler Zeitprüfung, neue Daten sind jünger als letzter Eintrag der aktuellen "
    "Historydatei.";
const char* const NoHistoryFile =
    "Noch keine Ansicht – „Projekt“ › „Ansicht öffnen…“ wählt eine, „Neue Ansicht…“ legt eine an";

// A negative count leaves the byte part out. For example, -1 gives "Übertragung von der Zentrale
// läuft – Esc bricht ab", while 0 shows "– 0 Bytes –" because zero is already a count.
std::string TransferRunning(long long bytes) {
    std::string text = "Übertragung von der Zentrale läuft";
    if (bytes >= 0) text += " – " + std::to_string(bytes) + " Bytes";
    return text + " – Esc bricht ab";
}

// The cause is one of the Cause texts below, put between the fixed lead-in and the closing "nichts
// geändert".
std::string RefreshFailed(const std::string& cause) {
    return "Aktualisierung fehlgeschlagen – " + cause + " – nichts geändert";
}

const char* const RefreshBusy =
    "Aktualisierung übersprungen – eine andere Aktualisierung dieser Historydatei "
    "läuft – nichts geändert";
const char* const RefreshCancelled = "Aktualisierung abgebrochen – nichts geändert";

const char* const CauseNoCentralFile =
    "die Zentrale hat keine Historydatei unter diesem Pfad (404)";

// The status is written in decimal. For example, 500 gives "die Zentrale antwortet mit dem
// HTTP-Status 500".
std::string CauseHttpStatus(int status) {
    return "die Zentrale antwortet mit dem HTTP-Status " + std::to_string(status);
}

// The error always goes in parentheses here, even when it is empty. Only the builders that use
// WithDetail drop it.
std::string CauseCopyNotWritable(const std::string& error) {
    return "die lokale Kopie kann nicht geschrieben werden (" + error + ")";
}

std::string CauseTransferBroken(const std::string& error) {
    return "die Übertragung brach ab (" + error + ")";
}

const char* const CauseNoAnswer = "die Zentrale antwortet nicht (Zeitüberschreitung)";
const char* const CauseUnreachable = "die Zentrale ist nicht erreichbar";

std::string CauseNoConnection(const std::string& error) {
    return "keine Verbindung zur Zentrale (" + error + ")";
}

const char* const CauseNoCompleteLine = "die Datei der Zentrale enthält keine vollständige Zeile";
const char* const CauseTimeCheck =
    "Fehler Zeitprüfung, die neuen Daten sind älter als der letzte Eintrag der "
    "Historydatei";

namespace {

// An empty error returns the text unchanged; any other error is added as " (error)". It has
// internal linkage, so only CauseCannotAppend and CauseCannotReplace use it.
std::string WithDetail(std::string text, const std::string& error) {
    return error.empty() ? text : text + " (" + error + ")";
}

}  // namespace

std::string CauseCannotAppend(const std::string& error) {
    return WithDetail("die Historydatei auf dem PC kann nicht ergänzt werden", error);
}

std::string CauseCannotReplace(const std::string& error) {
    return WithDetail("die Historydatei auf dem PC kann nicht ersetzt werden", error);
}

// The backup name is added as given, after the dash text, with nothing around it.
std::string ShorterFileKept(const std::string& backup) {
    return "Die Zentrale lieferte eine kürzere Historydatei – die bisherige ist "
           "gesichert als " +
           backup;
}

const char* const DeleteCancelled =
    "Historydatei aktualisiert – das Löschen der Datei auf der Zentrale wurde "
    "abgebrochen; die nächste Aktualisierung übernimmt keine Zeile doppelt";

// --- The chart's period ---
const char* const PeriodTooLong =
    "Der maximal zulässige Zeitraum ist 120 Tage. Ungültiger Zeitraum wurde berichtigt.";

// --- Drawn on the chart and in its readout (Windows-1252) ---
const char* const PeriodTo = "bis";
// U+2013 in Windows-1252.
const char* const NoValue = "\x96";

}  // namespace text

// --- The time axis's day and month names (Windows-1252) ---

const std::string& DayNames(int isoWeekday) {
    // Indexed by isoWeekday - 1, so 1 gives Montag and 7 gives Sonntag. The day names are ASCII,
    // so they are the same bytes in both encodings.
    static const std::array<std::string, 7> kDays = {
        "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"};
    static const std::string kEmpty;
    // Weekday 0 or 8 falls outside the check and gets the empty string instead of an out-of-range
    // index.
    return isoWeekday >= 1 && isoWeekday <= 7 ? kDays[static_cast<size_t>(isoWeekday - 1)] : kEmpty;
}

const std::string& MonthNames(int month) {
    // The one non-ASCII month name is written as a byte escape. The canvas therefore gets a
    // Windows-1252 byte, not the UTF-8 spelling that the matching MsgTable row holds.
    static const std::array<std::string, 12> kMonths = {
        "Januar", "Februar", "M\xE4rz",   "April",   "Mai",      "Juni",
        "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    static const std::string kEmpty;
    // Month 1 gives Januar and 12 gives Dezember; 0 or 13 returns the shared empty string.
    return month >= 1 && month <= 12 ? kMonths[static_cast<size_t>(month - 1)] : kEmpty;
}

namespace text {
// The namespace is opened again for the previous-period texts; they are plain ASCII, so the UTF-8
// button and the Windows-1252 readout take the same bytes.
const char* const PrevPeriodShow = "Vorperiode einblenden";
const char* const PrevPeriodHint =
    "Den vorigen Zeitraum gleicher Länge hell unter den Werten zeigen";
const char* const DisplayMenu = "&Anzeige";
// Starts the readout line that shows the previous period's value.
const char* const PrevPeriodValue = "Vorperiode";
}  // namespace text

// --- Statistics of the shown period ---
const char* const text::StatisticsFileSuffix = "-Statistik";

}  // namespace chartlog
