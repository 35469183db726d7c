#include "central/Merge.h"

#include <fstream>

#include "central/CentralFiles.h"
#include "model/FieldOf.h"
#include "model/Workspace.h"
#include "platform/Convert.h"
#include "platform/Files.h"
#include "platform/Prompter.h"

namespace chartlog {

const char* const kTimeCheckError =
    "Fehler Zeitprüfung, neue Daten sind jünger als letzter Eintrag der aktuellen "
    "Historydatei.";

namespace {

// The moment of a history line as the reader takes it; a field that is no
// date and time counts as now, so such a line is never refused.
TDateTime LineTime(std::string_view line, const FormatSettings& fs) {
    std::string field(FieldOf(line, 1, ';'));
    for (char& c : field)
        if (c == '/') c = ' ';
    TDateTime t;
    return TryStrToDateTime(field, fs, t) ? t : Now();
}

}  // namespace

MergeOutcome MergeHistFile(const Workspace& ws, Prompter& prompter, const std::string& pcFile,
                           const std::string& downloaded, std::int64_t skip) {
    MergeOutcome outcome;
    AppendTransaction pc(pcFile);
    if (!pc.Opened()) return outcome;
    std::ifstream in(ToFsPath(downloaded), std::ios::binary);
    if (!in) return outcome;
    if (skip > 0 && !in.seekg(skip)) return outcome;

    std::int64_t offset = skip;
    std::string line;
    bool first = true;
    bool lineBreakOwed = !pc.EndsWithLineFeed();
    while (std::getline(in, line)) {
        // A line the reading reached the end on has no line feed of its own:
        // it may still be being written, so it is left for the next time.
        if (in.eof()) break;
        offset += static_cast<std::int64_t>(line.size()) + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (first) {
            first = false;
            if (!line.empty() && ws.HistCount > 1 && ws.Table.Exists() &&
                LineTime(line, ws.FmtSettings) < ws.Table[ws.HistCount - 1].Time) {
                prompter.ShowError(kTimeCheckError);
                outcome.Result = MergeResult::TimeCheckFailed;
                return outcome;
            }
        }
        // A PC file cut off inside a line gets its line ended first, so the
        // new line is not glued to it.
        if (lineBreakOwed && !pc.Write(kLineBreak)) return outcome;
        lineBreakOwed = false;
        if (!pc.Write(line) || !pc.Write(kLineBreak)) return outcome;
    }
    if (in.bad()) return outcome;
    if (!pc.Commit()) return outcome;
    outcome.Result = MergeResult::Merged;
    outcome.MergedEnd = offset;
    return outcome;
}

}  // namespace chartlog
