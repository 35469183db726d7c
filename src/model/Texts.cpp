#include "model/Texts.h"

#include <array>

namespace chartlog {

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
    return row >= 1 && row <= 39 ? kRows[static_cast<size_t>(row)] : kEmpty;
}

const std::string& DayNames(int isoWeekday) {
    static const std::array<std::string, 7> kDays = {
        "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"};
    static const std::string kEmpty;
    return isoWeekday >= 1 && isoWeekday <= 7 ? kDays[static_cast<size_t>(isoWeekday - 1)] : kEmpty;
}

const std::string& MonthNames(int month) {
    static const std::array<std::string, 12> kMonths = {
        "Januar", "Februar", "M\xE4rz",   "April",   "Mai",      "Juni",
        "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    static const std::string kEmpty;
    return month >= 1 && month <= 12 ? kMonths[static_cast<size_t>(month - 1)] : kEmpty;
}

// --- Statistics of the shown period ---
const char* const text::StatisticsFileSuffix = "-Statistik";

}  // namespace chartlog
