/*
 * Builds the text listing for a clicked chart row. RowClickObjects finds the laid-out row
 * containing a y position, and ShowObjectsFor gathers that row's object and the objects whose
 * MainObj names it, at most ten. BuildListing walks the history table and writes one line per
 * entry of those objects, marking the first line after the view start.
 */
#include "model/Listing.h"

#include <algorithm>
#include <cmath>

#include "model/FieldOf.h"
#include "platform/Convert.h"

namespace chartlog {

namespace {

TShowObject ShowObjectOf(const THistObj& o, int idx) {
    return {o.Descr, o.States, idx, o.Decimals, o.Kind};
}

}  // namespace

ShowObjects ShowObjectsFor(const Workspace& ws, int idx) {
    ShowObjects out;
    const THistObj& clicked = ws.HistObjs[idx];
    out[0] = ShowObjectOf(clicked, idx);
    size_t next = 1;
    // Partners beyond the ten slots are dropped. Unfilled slots keep ObjIdx -2, which BuildListing
    // uses to find the end of the filled elements.
    for (int i = 0; i < ws.HistObjs.Count() && next < out.size(); ++i)
        if (ws.HistObjs[i].MainObj == clicked.Name) out[next++] = ShowObjectOf(ws.HistObjs[i], i);
    return out;
}

bool RowClickObjects(const Workspace& ws, int y, ShowObjects& out) {
    for (int i = 0; i < ws.HistObjs.Count(); ++i) {
        const THistObj& o = ws.HistObjs[i];
        // RowTop -1: not laid out, or drawn into another object's row.
        const int top = ws.RowTop(i);
        if (top < 0) continue;
        // Both bounds are strict, so a y exactly on a row's top edge or at top + Height matches no
        // row.
        if (top < y && y < top + o.Height) {
            out = ShowObjectsFor(ws, i);
            return true;
        }
    }
    return false;
}

std::string StateText(const std::string& states, double value) {
    // For example, 2.7 gives trunc(3.7) = 3, the third field. Negative or out-of-range results
    // fall back to field 0.
    const double field = std::trunc(value + 1);
    const int f = field > 0 && field < 1e9 ? static_cast<int>(field) : 0;
    return std::string(FieldOf(states, f, ';'));
}

std::string EntryValueText(const TShowObject& o, double value, const FormatSettings& fs) {
    if (o.Kind == ObjKind::State) return StateText(o.States, value);
    return FloatToStrFixed(value, 5, o.Decimals, fs);
}

Listing BuildListing(const ShowObjects& objs, const THistEntry* table, int histCount,
                     TDateTime viewStart, const FormatSettings& fs) {
    Listing l;
    size_t n = 0;
    while (n < objs.size() && objs[n].ObjIdx >= 0) ++n;
    l.Caption = objs[0].Descr;
    for (int i = 0; table && i < histCount; ++i) {
        const THistEntry& e = table[i];
        // Entries with a time of zero or less are passed over.
        if (e.Time <= 0) continue;
        size_t k = 0;
        while (k < n && objs[k].ObjIdx != e.ObjIdx) ++k;
        if (k == n) continue;
        const TShowObject& o = objs[k];
        std::string line = DateTimeToStr(e.Time, fs) + ": ";
        std::string v = EntryValueText(o, e.Value, fs);
        // Numbers line up at four characters; state texts stand as they are.
        if (o.Kind != ObjKind::State && v.size() < 4) v.insert(0, 4 - v.size(), ' ');
        line += v;
        // Only partner lines carry their object's description; lines of the clicked object, at
        // element 0, stand alone.
        if (k != 0) line += "  [" + o.Descr + "]";
        // Selected stays -1 when no listed entry is later than viewStart.
        if (l.Selected < 0 && e.Time > viewStart) l.Selected = static_cast<int>(l.Lines.size());
        l.Lines.push_back(std::move(line));
    }
    return l;
}

}  // namespace chartlog
