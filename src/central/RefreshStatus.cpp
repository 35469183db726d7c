#include "central/RefreshStatus.h"

#include <initializer_list>

namespace chartlog {

const char* const kNoHistoryFileText =
    "Noch keine Ansicht – „Projekt“ › „Ansicht öffnen…“ wählt eine, „Neue Ansicht…“ legt eine an";

namespace {

bool Has(const std::string& text, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (text.find(w) != std::string::npos) return true;
    return false;
}

// Why a download failed, as the user can act on it.
std::string DownloadCause(const RefreshReport& r) {
    if (r.HttpStatus == 404) return "die Zentrale hat keine Historydatei unter diesem Pfad (404)";
    if (r.HttpStatus != 0)
        return "die Zentrale antwortet mit dem HTTP-Status " + std::to_string(r.HttpStatus);
    if (Has(r.Error, {"cannot write"}))
        return "die lokale Kopie kann nicht geschrieben werden (" + r.Error + ")";
    if (Has(r.Error, {"ended after", "closed after", "partial", "Partial"}))
        return "die Übertragung brach ab (" + r.Error + ")";
    if (Has(r.Error, {"time-out", "Timeout", "timed out"}))
        return "die Zentrale antwortet nicht (Zeitüberschreitung)";
    if (Has(r.Error, {"connect", "Connect", "resolve", "Resolve"}))
        return "die Zentrale ist nicht erreichbar";
    return "keine Verbindung zur Zentrale (" + r.Error + ")";
}

std::string Failed(const std::string& cause) {
    return "Aktualisierung fehlgeschlagen – " + cause + " – nichts geändert";
}

}  // namespace

std::optional<std::string> RefreshStatusText(const RefreshReport& r, int mode) {
    switch (r.Outcome) {
        case RefreshOutcome::Skipped:
        case RefreshOutcome::NothingFetched:
            return std::string();
        case RefreshOutcome::Busy:
            if (r.Error.empty()) return std::nullopt;
            return "Aktualisierung übersprungen – eine andere Aktualisierung dieser Historydatei "
                   "läuft – nichts geändert";
        case RefreshOutcome::DownloadFailed:
            if (r.Cancelled) return std::string("Aktualisierung abgebrochen – nichts geändert");
            // In the merge modes the central unit has no file between a
            // delete and the control program's next line: nothing is new.
            if (r.NoCentralFile() && (mode == 2 || mode == 3)) return std::string();
            return Failed(DownloadCause(r));
        case RefreshOutcome::TooSmall:
            return Failed("die Datei der Zentrale enthält keine vollständige Zeile");
        case RefreshOutcome::TimeCheckFailed:
            return Failed(
                "Fehler Zeitprüfung, die neuen Daten sind älter als der letzte Eintrag der "
                "Historydatei");
        case RefreshOutcome::MergeFailed:
            return Failed("die Historydatei auf dem PC kann nicht ergänzt werden" +
                          (r.Error.empty() ? std::string() : " (" + r.Error + ")"));
        case RefreshOutcome::ReplaceFailed:
            return Failed("die Historydatei auf dem PC kann nicht ersetzt werden" +
                          (r.Error.empty() ? std::string() : " (" + r.Error + ")"));
        case RefreshOutcome::Overwritten:
            if (!r.BackupFile.empty())
                return "Die Zentrale lieferte eine kürzere Historydatei – die bisherige ist "
                       "gesichert als " +
                       r.BackupFile;
            return std::string();
        case RefreshOutcome::Merged:
        case RefreshOutcome::Moved:
        case RefreshOutcome::AlreadyMerged:
            if (r.DeleteFailed && r.Cancelled)
                return std::string(
                    "Historydatei aktualisiert – das Löschen der Datei auf der Zentrale wurde "
                    "abgebrochen; die nächste Aktualisierung übernimmt keine Zeile doppelt");
            if (r.DeleteFailed) return std::nullopt;
            return std::string();
    }
    return std::string();
}

std::string TransferStatusText(long long bytes) {
    std::string text = "Übertragung von der Zentrale läuft";
    if (bytes >= 0) text += " – " + std::to_string(bytes) + " Bytes";
    return text + " – Esc bricht ab";
}

}  // namespace chartlog
