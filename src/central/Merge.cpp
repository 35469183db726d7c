#include "central/Merge.h"

#include <algorithm>
#include <fstream>

#include "central/CentralFiles.h"
#include "model/FieldOf.h"
#include "model/HistTime.h"
#include "model/Texts.h"
#include "model/Workspace.h"
#include "model/history/HistFile.h"
#include "platform/Convert.h"
#include "platform/Files.h"
#include "platform/Prompter.h"

namespace chartlog {

namespace {

// The moment of a history line as the reader takes it; a field that is no
// date and time counts as now, so such a line is never refused.
TDateTime LineTime(std::string_view line, const FormatSettings& fs) {
    std::string field(FieldOf(line, 1, ';'));
    BlankDateTimeJoins(field.data(), field.size(), fs);
    TDateTime t;
    return TryStrToDateTime(field, fs, t) ? t : Now();
}

// The complete lines of a file from an offset on, without their line
// break (a carriage return before the line feed is dropped too).
class LineReader {
public:
    LineReader(const std::string& path, std::int64_t skip)
        : in_(ToFsPath(path), std::ios::binary), offset_(skip) {
        ok_ = static_cast<bool>(in_) && (skip == 0 || static_cast<bool>(in_.seekg(skip)));
    }
    bool Ok() const { return ok_ && !in_.bad(); }
    // The next complete line; false at the end or at a last line that has
    // no line feed of its own (it may still be being written).
    bool Next(std::string& line) {
        if (!ok_ || !std::getline(in_, line)) return false;
        if (in_.eof()) {
            unfinished_ = true;
            return false;
        }
        offset_ += static_cast<std::int64_t>(line.size()) + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
    }
    std::int64_t Offset() const { return offset_; }
    bool Unfinished() const { return unfinished_; }

private:
    std::ifstream in_;
    std::int64_t offset_;
    bool ok_ = false;
    bool unfinished_ = false;
};

// The last bytes of what a file will hold, followed as bytes are added.
class Tail {
public:
    explicit Tail(std::string start) : bytes_(std::move(start)) {}
    void Add(std::string_view more) {
        bytes_ += more;
        if (bytes_.size() > 2 * static_cast<size_t>(kMarkTailBytes))
            bytes_.erase(0, bytes_.size() - static_cast<size_t>(kMarkTailBytes));
    }
    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
};

std::string LastBytes(const std::string& path, std::int64_t size) {
    const std::int64_t keep = std::min(size, kMarkTailBytes);
    std::string tail(static_cast<size_t>(std::max<std::int64_t>(keep, 0)), '\0');
    std::ifstream in(ToFsPath(path), std::ios::binary);
    if (keep > 0 &&
        (!in.seekg(size - keep) || !in.read(tail.data(), static_cast<std::streamsize>(keep))))
        return {};
    return tail;
}

}  // namespace

MergeOutcome MergeHistFile(const Workspace& ws, Prompter& prompter, const std::string& pcFile,
                           const std::string& downloaded, std::int64_t skip,
                           const BeforeMergeWrite& beforeWrite) {
    MergeOutcome outcome;
    // A byte-order mark opens the central file, not its first line: in the
    // middle of the PC file it would spoil the line it is glued to.
    if (skip == 0) {
        std::ifstream in(ToFsPath(downloaded), std::ios::binary);
        if (in) skip = BomLength(in);
    }
    outcome.MergedEnd = skip;
    const std::int64_t oldSize = FileSize(pcFile);
    if (oldSize < 0) return outcome;
    const std::string oldTail = LastBytes(pcFile, oldSize);
    if (static_cast<std::int64_t>(oldTail.size()) != std::min(oldSize, kMarkTailBytes))
        return outcome;
    // A PC file cut off inside a line gets its line ended first, so the new
    // line is not glued to it.
    const bool lineBreakOwed = !oldTail.empty() && oldTail.back() != '\n';

    // First the plan: which lines, how the PC file ends up.
    LineReader plan(downloaded, skip);
    if (!plan.Ok()) return outcome;
    std::string line;
    std::int64_t added = 0;
    Tail tail(oldTail);
    while (plan.Next(line)) {
        if (outcome.Lines == 0) {
            if (!line.empty() && ws.HistCount > 1 && ws.Table.Exists()) {
                const TDateTime first = LineTime(line, ws.FmtSettings);
                const TDateTime last = ws.Table[ws.HistCount - 1].Time;
                if (first < last) {
                    prompter.ShowError(text::TimeCheckError);
                    outcome.Result = MergeResult::TimeCheckFailed;
                    outcome.FirstNewTime = first;
                    outcome.LastEntryTime = last;
                    return outcome;
                }
            }
            if (lineBreakOwed) {
                tail.Add(kLineBreak);
                added += static_cast<std::int64_t>(kLineBreak.size());
            }
        }
        ++outcome.Lines;
        tail.Add(line);
        tail.Add(kLineBreak);
        added += static_cast<std::int64_t>(line.size() + kLineBreak.size());
    }
    if (!plan.Ok()) return outcome;
    outcome.MergedEnd = plan.Offset();
    outcome.Unfinished = plan.Unfinished();
    outcome.PcAfter = MarkOfTail(oldSize + added, tail.Bytes());
    if (outcome.Lines == 0) {
        outcome.Result = MergeResult::Merged;
        return outcome;
    }
    if (beforeWrite && !beforeWrite(outcome)) return outcome;

    // Then the same lines into the PC file.
    AppendTransaction pc(pcFile);
    if (!pc.Opened() || pc.OldSize() != oldSize) return outcome;
    LineReader copy(downloaded, skip);
    if (lineBreakOwed && !pc.Write(kLineBreak)) return outcome;
    for (int i = 0; i < outcome.Lines; ++i)
        if (!copy.Next(line) || !pc.Write(line) || !pc.Write(kLineBreak)) return outcome;
    if (!pc.Commit()) return outcome;
    outcome.Result = MergeResult::Merged;
    return outcome;
}

MergeOutcome WriteNewHistFile(const std::string& pcFile, const std::string& temp,
                              const std::string& downloaded, const BeforeMergeWrite& beforeWrite) {
    MergeOutcome outcome;
    LineReader copy(downloaded, 0);
    if (!copy.Ok()) return outcome;
    {
        std::ofstream out(ToFsPath(temp), std::ios::binary | std::ios::trunc);
        if (!out) return outcome;
        std::string line;
        while (copy.Next(line)) {
            ++outcome.Lines;
            out << line << kLineBreak;
        }
        out.close();
        if (out.fail() || !copy.Ok()) {
            DeleteFile(temp);
            return outcome;
        }
    }
    outcome.MergedEnd = copy.Offset();
    outcome.Unfinished = copy.Unfinished();
    if (outcome.Lines == 0) {
        DeleteFile(temp);
        outcome.Result = MergeResult::Merged;
        return outcome;
    }
    outcome.PcAfter = MarkOfFile(temp);
    if ((beforeWrite && !beforeWrite(outcome)) || !ReplaceFileWith(temp, pcFile)) {
        DeleteFile(temp);
        return outcome;
    }
    outcome.Result = MergeResult::Merged;
    return outcome;
}

std::int64_t CompleteLinesEnd(const std::string& path) {
    LineReader reader(path, 0);
    if (!reader.Ok()) return -1;
    std::string line;
    while (reader.Next(line)) {
    }
    return reader.Ok() ? reader.Offset() : -1;
}

}  // namespace chartlog
