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
    ObjKind Kind = ObjKind::Blank;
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

// The text of a value as a listing line writes it, without the padding:
// the state text for a state object ("U"), else fixed-point with the
// object's decimals and at most 5 significant digits.
std::string EntryValueText(const TShowObject& o, double value, const FormatSettings& fs);
// State text of a state value: field value + 1 (fractions cut off) of the
// ";"-separated states; empty when there is no such field.
std::string StateText(const std::string& states, double value);

Listing BuildListing(const ShowObjects& objs, const THistEntry* table, int histCount,
                     TDateTime viewStart, const FormatSettings& fs);

}  // namespace chartlog
