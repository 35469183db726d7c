/*
 * Turns a finished refresh's report into the status panel's text. An empty string clears the
 * panel, std::nullopt leaves it as it is, and the other outcomes wrap a cause from the text::
 * helpers. For a failed download, DownloadCause picks the cause from the HTTP status first and
 * otherwise by searching the error message for known words.
 */
#include "central/RefreshStatus.h"

#include <initializer_list>

#include "model/Texts.h"

namespace chartlog {

namespace {

// True when any of the words occurs anywhere in text; the match is case-sensitive, which is why
// callers list both spellings.
bool Has(const std::string& text, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (text.find(w) != std::string::npos) return true;
    return false;
}

// Why a download failed, as the user can act on it.
std::string DownloadCause(const RefreshReport& r) {
    if (r.HttpStatus == 404) return text::CauseNoCentralFile;
    // Any nonzero status is a server answer and decides alone; only at 0 does the error message
    // pick the cause.
    if (r.HttpStatus != 0) return text::CauseHttpStatus(r.HttpStatus);
    // The checks run in this order, so a message that matches both a broken transfer and a connect
    // word gets the transfer cause; anything unmatched falls to the general no-connection cause,
    // with the message.
    if (Has(r.Error, {"cannot write"})) return text::CauseCopyNotWritable(r.Error);
    if (Has(r.Error, {"ended after", "closed after", "partial", "Partial"}))
        return text::CauseTransferBroken(r.Error);
    if (Has(r.Error, {"time-out", "Timeout", "timed out"})) return text::CauseNoAnswer;
    if (Has(r.Error, {"connect", "Connect", "resolve", "Resolve"})) return text::CauseUnreachable;
    return text::CauseNoConnection(r.Error);
}

}  // namespace

std::optional<std::string> RefreshStatusText(const RefreshReport& r, int mode) {
    switch (r.Outcome) {
        case RefreshOutcome::Skipped:
        case RefreshOutcome::NothingFetched:
            return std::string();
        case RefreshOutcome::Busy:
            // Busy with no error text leaves the panel untouched; with one, the busy text is
            // shown.
            if (r.Error.empty()) return std::nullopt;
            return text::RefreshBusy;
        case RefreshOutcome::DownloadFailed:
            if (r.Cancelled) return text::RefreshCancelled;
            // In the merge modes the central unit has no file between a
            // delete and the control program's next line: nothing is new.
            if (r.NoCentralFile() && (mode == 2 || mode == 3)) return std::string();
            return text::RefreshFailed(DownloadCause(r));
        case RefreshOutcome::TooSmall:
            return text::RefreshFailed(text::CauseNoCompleteLine);
        case RefreshOutcome::TimeCheckFailed:
            return text::RefreshFailed(text::CauseTimeCheck);
        case RefreshOutcome::MergeFailed:
            return text::RefreshFailed(text::CauseCannotAppend(r.Error));
        case RefreshOutcome::ReplaceFailed:
            return text::RefreshFailed(text::CauseCannotReplace(r.Error));
        case RefreshOutcome::Overwritten:
            if (!r.BackupFile.empty()) return text::ShorterFileKept(r.BackupFile);
            return std::string();
        case RefreshOutcome::Merged:
        case RefreshOutcome::Moved:
        case RefreshOutcome::AlreadyMerged:
            // A failed delete keeps the panel's text unless it was cancelled, which gets its own
            // text.
            if (r.DeleteFailed && r.Cancelled) return text::DeleteCancelled;
            if (r.DeleteFailed) return std::nullopt;
            return std::string();
    }
    // Reached only for an Outcome value that the switch does not list.
    return std::string();
}

}  // namespace chartlog
