// The text listing of a chart row's entries: the clicked object and the view
// objects drawn into its row.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/Workspace.h"

namespace chartlog {

struct TShowObject {
    std::string Descr;
    std::string States;
    int ObjIdx = -2;  // -2: free element
    int Decimals = 0;
    char Kind = ' ';
};

using ShowObjects = std::array<TShowObject, 10>;

// The elements for a click at y: false when y is inside no laid-out row.
bool RowClickObjects(const Workspace& ws, int y, ShowObjects& out);
// Fills the elements for view object `idx` and its partners.
ShowObjects ShowObjectsFor(const Workspace& ws, int idx);

struct Listing {
    std::string Caption;             // Windows-1252
    std::vector<std::string> Lines;  // Windows-1252
    int Selected = -1;               // first line later than ViewStart
};

Listing BuildListing(const ShowObjects& objs, const THistEntry* table, int histCount,
                     TDateTime viewStart, const FormatSettings& fs);

}  // namespace chartlog
