// The live follow of the shown history file ("Anzeige sofort nachführen"):
// each look compares the file with what the table was loaded from and has
// CentralLink read what is new: the appended lines of a file that grew, the
// whole file when it was replaced (renamed over, deleted and made anew) or
// shortened. Looks are cheap (one stat of the file while nothing changed);
// whoever watches the file calls Look when it may have changed, and often
// enough besides for the changes a watch misses.
#pragma once

#include <string>

#include "platform/FileStamp.h"

namespace chartlog {

struct Workspace;
class CentralLink;

enum class FollowStep {
    Waiting,      // the start, a refresh or a pending reload: later
    Unchanged,    // nothing new
    Missing,      // no file by the name just now (the table stays)
    Appended,     // the appended lines were read
    LoadedWhole,  // the file was read whole
};

class HistFollow {
public:
    HistFollow(Workspace& ws, CentralLink& link) : ws_(ws), link_(link) {}

    FollowStep Look();
    // Begins anew, as if nothing was seen yet (the follow was switched on).
    void Forget();

private:
    // What the table's load mark says, to see a load done by another (the
    // timer's reload, a file choice).
    struct Seen {
        std::string File;
        std::int64_t Size = -1;
        long long Lines = -1;
        int Count = -1;
        bool Exists = false;
        bool operator==(const Seen&) const = default;
    };
    Seen SeenNow() const;

    Workspace& ws_;
    CentralLink& link_;
    Seen seen_;
    bool seenValid_ = false;
    FileStamp loaded_;  // the file as the table was loaded from it
    FileStamp tried_;   // the file as last read whole: not read twice as it is
};

}  // namespace chartlog
