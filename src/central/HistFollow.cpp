#include "central/HistFollow.h"

#include "central/CentralLink.h"
#include "model/Workspace.h"
#include "model/history/HistChange.h"

namespace chartlog {

using history::HistChange;

HistFollow::Seen HistFollow::SeenNow() const {
    Seen s;
    s.Exists = ws_.Table.Exists();
    if (!s.Exists) return s;
    const HistLoadMark& mark = ws_.Table.Mark;
    s.File = mark.File;
    s.Size = mark.Size;
    s.Lines = mark.Lines;
    s.Count = mark.Count;
    return s;
}

void HistFollow::Forget() {
    seenValid_ = false;
    tried_ = FileStamp{};
}

FollowStep HistFollow::Look() {
    if (ws_.FirstShow || ws_.ReloadNeeded || ws_.HistFile.empty() || link_.Busy())
        return FollowStep::Waiting;
    const FileStamp now = StampFile(ws_.HistFile);
    const Seen seen = SeenNow();
    if (!seenValid_ || seen != seen_) {
        // Loaded by another since the last look (or the first look): the
        // file as it is now is taken for the one that was loaded; what it
        // gained since is found by its length and the loaded bytes' hash.
        seen_ = seen;
        seenValid_ = true;
        loaded_ = now;
    }
    const HistLoadMark& mark = ws_.Table.Mark;
    const bool fromFile = seen.Exists && mark.File == ws_.HistFile && mark.Count == ws_.HistCount;
    HistChange change = now.Exists() ? HistChange::Replaced : HistChange::Missing;
    if (fromFile)
        change = history::ClassifyHistChange(loaded_, mark.Size, now,
                                             [this] { return history::LoadedBytesUnchanged(ws_); });
    switch (change) {
        case HistChange::Missing:
            return FollowStep::Missing;
        case HistChange::Unchanged:
            loaded_ = now;  // written without a change: no second look at its bytes
            return FollowStep::Unchanged;
        case HistChange::Grown:
            break;
        case HistChange::Replaced:
        case HistChange::Shortened:
            // A file made anew that holds no line yet, or one read whole
            // as it is (and that failed to load), is waited for.
            if (now == tried_ || !history::HasCompleteLine(ws_.HistFile))
                return FollowStep::Unchanged;
            break;
    }
    const bool whole = change != HistChange::Grown;
    // Set before the read: one that throws is not tried again as it is.
    const FileStamp triedBefore = tried_;
    if (whole) tried_ = now;
    if (!link_.FollowHistory(whole).Ran) {
        tried_ = triedBefore;
        return FollowStep::Waiting;
    }
    // Stamped before the read: a file replaced during it differs from
    // this stamp at the next look and is read again.
    loaded_ = now;
    seen_ = SeenNow();
    return whole ? FollowStep::LoadedWhole : FollowStep::Appended;
}

}  // namespace chartlog
