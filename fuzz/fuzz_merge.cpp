// The merge of the central unit's history file into the PC's, as a refresh
// in the merge modes runs it (the steps of CentralRefresh's TakeMerge and
// TakeNewFile, then the delete), on real files in a temporary folder but
// without HTTP: the download is a copy of the central file as it was at
// that moment, the delete either empties it or fails.
//
// The input is five header bytes, then the PC file, the central file, the
// state file beside the PC file and the lines the central unit appends
// before the second refresh, separated by "|||":
//   byte 0  what happens (the k... flags below)
//   byte 1  the first copy ends this many bytes before the central file's
//           end (a line the control program is still writing)
//   byte 2  the second copy ends this many bytes before the end, but never
//           before the first copy's end (the file only grows)
//   byte 3  the PC file is its part 2^(bits 0-2) times, the central file
//           its part 2^(bits 4-6) times (files past the 4 KiB the state
//           hashes of the PC file's end); bit 3: the first refresh is one
//           of an overwrite mode, which a merge mode must not take again
//   byte 4  with kHeldState: how many lines of the first copy the state
//           says the PC file holds already
// Two refreshes run, the second after the appended lines. After each, the
// files on disk must be what a model kept in memory says: every complete
// line of the copy past the head the state counts is appended to the old
// PC content exactly once, in order, ending in CR LF (a carriage return
// before the line feed is not doubled); a last line without its line feed is
// not taken; the state file names the PC file before and after and the
// central head merged (and is gone after a delete); a refusal (time check,
// state not written, process killed before the PC file changed) leaves the
// PC file as it was.
#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "central/CentralFiles.h"
#include "central/Merge.h"
#include "central/MergeState.h"
#include "model/HistoryReader.h"
#include "model/Workspace.h"
#include "platform/Files.h"

using namespace chartlog;

namespace {

enum : unsigned {
    kNoPcFile = 1,            // merge mode without a PC file: the copy's lines become it
    kTimeCheck = 2,           // the table is loaded from the PC file (time check)
    kHeldState = 4,           // the state is made to hold byte 4's lines (else: input part)
    kHeldBefore = 8,          // ... in its "before" entry (a process killed mid-merge)
    kFirstDeleteFails = 16,   // the first refresh's delete fails
    kSecondDeleteFails = 32,  // the second refresh's delete fails
    kKilledAfterState = 64,   // the first refresh stops after writing the state
    kStateWriteFails = 128,   // the first refresh cannot write the state
};

constexpr std::string_view kSeparator = "|||";

std::uint64_t Fnv(std::string_view bytes) {
    std::uint64_t h = kFnvOffset;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= kFnvPrime;
    }
    return h;
}

// The marks as the state must hold them, computed here in memory.
PcMark MarkOf(const std::optional<std::string>& file) {
    if (!file) return {};
    const size_t keep = std::min<size_t>(file->size(), static_cast<size_t>(kMarkTailBytes));
    return {static_cast<std::int64_t>(file->size()),
            Fnv(std::string_view(*file).substr(file->size() - keep))};
}

CentralHead HeadOf(std::string_view central, std::int64_t bytes) {
    return {bytes, Fnv(central.substr(0, static_cast<size_t>(bytes)))};
}

// A head of no bytes matches whatever its hash.
bool SameHead(const CentralHead& a, const CentralHead& b) {
    return a.Bytes == b.Bytes && (a.Bytes == 0 || a.Hash == b.Hash);
}

std::optional<std::string> ReadIfThere(const std::string& path) {
    if (!FileExists(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Repeat(std::string_view part, unsigned times) {
    std::string out;
    out.reserve(part.size() * times);
    for (unsigned i = 0; i < times; ++i) out += part;
    return out;
}

// What a merge of `copy` from byte `skip` on must append. A merge from the
// start leaves out a byte-order mark that opens the copy: glued into the PC
// file it would spoil a line.
struct Take {
    std::int64_t End = 0;  // just after the last complete line
    int Lines = 0;
    std::string Bytes;        // the lines as the PC file gets them
    bool Unfinished = false;  // bytes after the last line feed
};

Take Expected(std::string_view copy, std::int64_t skip, bool merging) {
    Take t;
    size_t pos = static_cast<size_t>(skip);
    if (merging && pos == 0 && copy.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
    for (size_t lf; (lf = copy.find('\n', pos)) != std::string_view::npos; pos = lf + 1) {
        std::string_view line = copy.substr(pos, lf - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        t.Bytes += line;
        t.Bytes += kLineBreak;
        ++t.Lines;
    }
    t.End = static_cast<std::int64_t>(pos);
    t.Unfinished = pos < copy.size();
    return t;
}

// The offsets just after each line feed of `text`.
std::vector<std::int64_t> LineEnds(std::string_view text) {
    std::vector<std::int64_t> ends;
    for (size_t lf = text.find('\n'); lf != std::string_view::npos; lf = text.find('\n', lf + 1))
        ends.push_back(static_cast<std::int64_t>(lf + 1));
    return ends;
}

// The files of one run and what they must hold.
struct World {
    std::string PcPath, CopyPath, StatePath, NewPath;
    std::optional<std::string> Pc;  // the PC file as it must be
    std::string Central;            // the central unit's file
    std::int64_t Held = 0;          // the head of it the PC file holds by the state
};

enum class Fault { None, KilledAfterState, StateWriteFails };

// One refresh with a copy of the central file's first `copyBytes` bytes;
// returns whether the central file was deleted.
bool Refresh(World& w, Workspace& ws, fuzz::NullPrompter& prompter, size_t copyBytes,
             bool timeCheck, bool deleteFails, Fault fault) {
    const std::string copy = w.Central.substr(0, copyBytes);
    if (copy.empty()) return false;  // nothing fetched
    WriteFile(w.CopyPath, copy);
    const std::optional<std::string> stateBefore = ReadIfThere(w.StatePath);
    if (w.Pc && timeCheck) LoadHistory(ws, prompter);

    // As the refresh does it: the head the state says the PC file holds is
    // skipped, and the state naming the PC file before and after is written
    // before the PC file changes.
    const bool merging = w.Pc.has_value();
    const std::int64_t skip = merging ? w.Held : 0;
    const PcMark pcNow = MarkOfFile(w.PcPath);
    CentralHead held;
    if (merging) {
        MergeState old;
        ReadMergeState(w.StatePath, old);
        held = HeldHead(old, pcNow, w.CopyPath);
        if (held.Bytes != skip) fuzz::Fail("the state skips another head than the one merged");
    }
    const auto beforeWrite = [&](const MergeOutcome& planned) {
        if (fault == Fault::StateWriteFails) return false;
        MergeState state;
        if (merging) state.Before = {pcNow, held};
        state.After.Pc = planned.PcAfter;
        return HeadOfFile(w.CopyPath, planned.MergedEnd, state.After.Head) &&
               WriteMergeState(w.StatePath, state) && fault != Fault::KilledAfterState;
    };
    const MergeOutcome merge =
        merging ? MergeHistFile(ws, prompter, w.PcPath, w.CopyPath, held.Bytes, beforeWrite)
                : WriteNewHistFile(w.PcPath, w.NewPath, w.CopyPath, beforeWrite);
    DeleteFile(w.CopyPath);
    if (FileExists(w.NewPath)) fuzz::Fail("the new PC file's temporary file was left");

    const Take take = Expected(copy, skip, merging);
    const std::optional<std::string> pcAfter = ReadIfThere(w.PcPath);
    const std::optional<std::string> stateAfter = ReadIfThere(w.StatePath);
    const bool refused = merge.Result != MergeResult::Merged;
    if (refused) {
        if (pcAfter != w.Pc) fuzz::Fail("a refused merge changed the PC file");
        if (merge.Result == MergeResult::TimeCheckFailed) {
            if (!timeCheck || !merging) fuzz::Fail("time check without a loaded table");
            if (!(merge.FirstNewTime < merge.LastEntryTime)) fuzz::Fail("time check without cause");
        } else if (fault == Fault::None || take.Lines == 0) {
            fuzz::Fail("a merge failed without a fault");
        }
        if (fault != Fault::KilledAfterState || merge.Result == MergeResult::TimeCheckFailed) {
            if (stateAfter != stateBefore) fuzz::Fail("a refused merge changed the state");
        } else {
            // Killed between the state and the PC file: the state names the
            // PC file as it still is, with the head it held.
            MergeState state;
            if (!ReadMergeState(w.StatePath, state) || state.Before.Pc != MarkOf(w.Pc) ||
                !SameHead(state.Before.Head, HeadOf(copy, skip)))
                fuzz::Fail("the state of a killed merge does not name the PC file as it is");
        }
        return false;  // the PC file and the head it holds are as they were
    }
    if (merge.Lines != take.Lines || merge.MergedEnd != take.End ||
        merge.Unfinished != take.Unfinished)
        fuzz::Fail("the merge took other lines than the complete ones after the held head");
    if (take.Lines == 0) {
        if (pcAfter != w.Pc) fuzz::Fail("a merge of no line changed the PC file");
        if (stateAfter != stateBefore) fuzz::Fail("a merge of no line changed the state");
    } else {
        std::string expected = w.Pc.value_or("");
        if (!expected.empty() && expected.back() != '\n') expected += kLineBreak;
        expected += take.Bytes;
        if (pcAfter != expected) fuzz::Fail("the PC file is not its old content and the new lines");
        if (pcAfter->size() < 2 || pcAfter->compare(pcAfter->size() - 2, 2, kLineBreak) != 0)
            fuzz::Fail("the PC file does not end in CR LF");
        MergeState state;
        if (!stateAfter || !ReadMergeState(w.StatePath, state))
            fuzz::Fail("no state written for the merged lines");
        if (state.After.Pc != MarkOf(pcAfter) ||
            !SameHead(state.After.Head, HeadOf(copy, take.End)))
            fuzz::Fail("the state's \"after\" entry is not the merged result");
        if (state.Before.Pc != MarkOf(w.Pc) || !SameHead(state.Before.Head, HeadOf(copy, skip)))
            fuzz::Fail("the state's \"before\" entry is not the PC file before the merge");
        w.Pc = pcAfter;
        w.Held = take.End;
    }
    // The delete, asked for only when the copy ended with a complete line,
    // and skipped when the central file has grown since the download.
    if (take.Unfinished || w.Central.size() != copy.size() || deleteFails) return false;
    DeleteFile(w.StatePath);
    w.Central.clear();
    w.Held = 0;
    return true;
}

// A refresh in an overwrite mode (CentralRefresh's TakeOverwrite): the copy's
// complete lines replace the PC file as they are, and the state records
// that it holds that head of the central file. The central file stays.
void Overwrite(World& w, size_t copyBytes) {
    const std::string copy = w.Central.substr(0, copyBytes);
    if (copy.empty()) return;  // nothing fetched
    WriteFile(w.CopyPath, copy);
    const std::optional<std::string> stateBefore = ReadIfThere(w.StatePath);
    const std::int64_t size = FileSize(w.CopyPath);
    const std::int64_t end = CompleteLinesEnd(w.CopyPath);
    if (end != Expected(copy, 0, false).End) fuzz::Fail("the complete lines end elsewhere");
    if (end >= 2) {
        CentralHead head;
        if ((end < size && !TruncateFile(w.CopyPath, end)) || !HeadOfFile(w.CopyPath, end, head))
            fuzz::Fail("the copy cannot be cut after its last line");
        MergeState old;
        ReadMergeState(w.StatePath, old);
        const PcMark pcNow = MarkOfFile(w.PcPath);
        WriteMergeState(w.StatePath, {{pcNow, HeldHead(old, pcNow, w.CopyPath)},
                                      {MarkOfFile(w.CopyPath), head}});
        if (!ReplaceFileWith(w.CopyPath, w.PcPath))
            fuzz::Fail("the copy did not replace the PC file");
        w.Pc = copy.substr(0, static_cast<size_t>(end));
        w.Held = end;
        MergeState state;
        if (ReadIfThere(w.PcPath) != w.Pc)
            fuzz::Fail("the PC file is not the copy's complete lines");
        if (!ReadMergeState(w.StatePath, state) || state.After.Pc != MarkOf(w.Pc) ||
            !SameHead(state.After.Head, HeadOf(copy, end)))
            fuzz::Fail("the state does not name the overwritten PC file");
    } else if (ReadIfThere(w.PcPath) != w.Pc || ReadIfThere(w.StatePath) != stateBefore) {
        fuzz::Fail("a copy too small to overwrite changed a file");
    }
    if (FileExists(w.CopyPath)) DeleteFile(w.CopyPath);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 5) return 0;
    const unsigned flags = data[0];
    std::vector<std::string_view> parts;
    std::string_view rest(reinterpret_cast<const char*>(data + 5), size - 5);
    for (size_t at; parts.size() < 3 && (at = rest.find(kSeparator)) != std::string_view::npos;) {
        parts.push_back(rest.substr(0, at));
        rest.remove_prefix(at + kSeparator.size());
    }
    parts.push_back(rest);
    parts.resize(4);

    World w;
    w.PcPath = fuzz::ScratchFile("history.hst");
    w.CopyPath = fuzz::ScratchFile("~tmpcent.$$$");
    w.StatePath = MergeStatePath(w.PcPath);
    w.NewPath = w.PcPath + ".new~";
    for (const std::string& p : {w.PcPath, w.CopyPath, w.StatePath, w.NewPath})
        if (FileExists(p)) DeleteFile(p);
    if ((flags & kNoPcFile) == 0) w.Pc = Repeat(parts[0], 1u << (data[3] & 7));
    w.Central = Repeat(parts[1], 1u << ((data[3] >> 4) & 7));
    const size_t copy1 = w.Central.size() - std::min<size_t>(data[1], w.Central.size());

    // The state: as the input has it, or naming a head of the first copy.
    if (w.Pc) WriteFile(w.PcPath, *w.Pc);
    if ((flags & kHeldState) != 0 && w.Pc) {
        const std::vector<std::int64_t> ends =
            LineEnds(std::string_view(w.Central).substr(0, copy1));
        const std::int64_t held =
            data[4] % (ends.size() + 1) == 0 ? 0 : ends[data[4] % (ends.size() + 1) - 1];
        const MergeStateEntry holds{MarkOf(w.Pc), HeadOf(w.Central, held)};
        const MergeStateEntry other{{MarkOf(w.Pc).Bytes + 1, 0}, HeadOf(w.Central, held)};
        WriteMergeState(w.StatePath, (flags & kHeldBefore) != 0 ? MergeState{holds, other}
                                                                : MergeState{{}, holds});
        w.Held = held;
    } else if (!parts[2].empty()) {
        WriteFile(w.StatePath, parts[2]);
        MergeState state;
        if (w.Pc && ReadMergeState(w.StatePath, state)) {
            // The head it holds: that of the first entry matching the PC
            // file and the copy, compared here in memory.
            const std::string copy = w.Central.substr(0, copy1);
            for (const MergeStateEntry* e : {&state.After, &state.Before}) {
                if (e->Pc == MarkOf(w.Pc) &&
                    e->Head.Bytes <= static_cast<std::int64_t>(copy.size()) &&
                    (e->Head.Bytes == 0 || HeadOf(copy, e->Head.Bytes).Hash == e->Head.Hash)) {
                    w.Held = e->Head.Bytes;
                    break;
                }
            }
        }
    }

    Workspace ws;
    ws.FmtSettings = FormatSettings::German();
    for (const char* name : {"OBJ1", "OBJ2", "OBJ3", "OBJ4", "OBJ5"})
        ws.HistObjs.Add(std::make_unique<THistObj>(name));
    ws.HistFile = w.PcPath;
    fuzz::NullPrompter prompter;
    const bool timeCheck = (flags & kTimeCheck) != 0;
    const Fault fault = (flags & kStateWriteFails) != 0    ? Fault::StateWriteFails
                        : (flags & kKilledAfterState) != 0 ? Fault::KilledAfterState
                                                           : Fault::None;
    bool deleted = false;
    if ((data[3] & 8) != 0)
        Overwrite(w, copy1);
    else
        deleted =
            Refresh(w, ws, prompter, copy1, timeCheck, (flags & kFirstDeleteFails) != 0, fault);

    // The control program writes on; the second copy is at least the first.
    w.Central += parts[3];
    const size_t floor = deleted ? 0 : copy1;
    const size_t copy2 =
        std::max(floor, w.Central.size() - std::min<size_t>(data[2], w.Central.size()));
    Refresh(w, ws, prompter, copy2, timeCheck, (flags & kSecondDeleteFails) != 0, Fault::None);
    return 0;
}
