/*
 * Maps a view object onto the "Objekte" settings panel and back. PanelOf builds an ObjPanel from a
 * THistObj. The Exit and Click handlers each write one edited field into ws.CurHistObj, and most
 * of them set RedrawNeeded or ReloadNeeded. ObjectsPgExit writes all panel fields back and ends
 * the editing by clearing CurHistObj. Per-state colours live in Colors as a ';'-separated text,
 * and ReadColorTable and ColorTableText turn it into a fixed 256-entry table and back, so
 * ColorPnClick can replace the colour of one state.
 */
#include "model/ObjectSettings.h"

#include "model/FieldOf.h"
#include "platform/Ansi.h"
#include "platform/Convert.h"
#include "platform/Prompter.h"

namespace chartlog {

namespace {

// Position of `type` in the item order of the draw-type list. Blank, Bars, Fallback and any other
// letter give -1, which PanelOf passes on so the list keeps its selection.
int DrawTypeIndexOf(DrawStyle type) {
    for (int i = 0; i < 4; ++i)
        if (kDrawTypeLetters[i] == type) return i;
    return -1;
}

}  // namespace

ObjPanel PanelOf(const THistObj& obj, const std::vector<std::string>& mainObjItems,
                 const FormatSettings& fs) {
    ObjPanel p;
    p.ColorCB = true;
    // Numeric objects show the value panel. State objects with MaxVal below 3 hide both the
    // options and the state list, and the rest show the options. ColorCB is decided again below.
    if (obj.Kind == ObjKind::Numeric) {
        p.NumPn = true;
        p.ShowOptionsRB = false;
    } else if (obj.MaxVal < 3) {
        p.ShowOptionsRB = false;
        p.ColorCB = false;
    } else {
        p.ShowOptionsRB = true;
    }

    p.Descr = obj.Descr;
    p.Color = obj.Color;
    p.PenWidth = obj.PenWidth;
    p.Height = obj.Height;
    // The spin fields show whole numbers. The Exit handlers compare with the same TruncToInt, so
    // an unedited field leaves a fractional value alone.
    p.CurMinVal = TruncToInt(obj.CurMinVal);
    p.CurMaxVal = TruncToInt(obj.CurMaxVal);
    p.FontSizeText = std::to_string(obj.SkalaFontSize);
    p.SkalaUnitText = FloatToStr(obj.SkalaUnit, fs);

    // Only the exact type text "VAR" gets the main-object list. The selection is the first item
    // equal to MainObj ignoring case; without a match it stays -1.
    if (obj.TypeText == "VAR") {
        p.MainObjCB = true;
        for (size_t i = 0; i < mainObjItems.size(); ++i)
            if (AnsiSameText(mainObjItems[i], obj.MainObj)) {
                p.MainObjIndex = static_cast<int>(i);
                break;
            }
    }

    if (obj.Kind == ObjKind::Numeric) {
        p.SkalaPn = true;
        p.ColorCB = false;
        p.DrawTypeIndex = DrawTypeIndexOf(obj.DrawType);
    } else {
        p.SkalaPn = false;
        p.RefillStates = true;
        // The state list gets field i of States for i from 1 while i - 1 < MaxVal, capped at
        // kMaxStates. For example, MaxVal 4 adds fields 1 to 4.
        if (obj.MaxVal > 2) {
            p.ColorCB = true;
            for (int i = 1; i - 1 < obj.MaxVal && i <= kMaxStates; ++i)
                p.States.emplace_back(FieldOf(obj.States, i, ';'));
            if (auto c = StateColor(obj.Colors, 0)) p.Color = *c;
            // ShowOption 0 keeps the state list, and options 1 and 2 (the value blocks set by
            // ShowOptionsRBClick) hide it. Any other value leaves ColorCB true.
            if (obj.ShowOption == 0) p.ColorCB = true;
            if (obj.ShowOption == 1 || obj.ShowOption == 2) p.ColorCB = false;
        }
    }
    p.ShowOption = obj.ShowOption;
    return p;
}

void ObjDescrEdExit(Workspace& ws, const std::string& text) {
    if (!ws.CurHistObj) return;
    ws.CurHistObj->Descr = text;
}

void HeightSEExit(Workspace& ws, int value) {
    if (!ws.CurHistObj) return;
    ws.CurHistObj->Height = value;
    ws.RedrawNeeded = true;
}

void CurMinValSEExit(Workspace& ws, int value) {
    if (!ws.CurHistObj) return;
    // The field shows the value truncated; unchanged, it keeps its fraction.
    if (value != TruncToInt(ws.CurHistObj->CurMinVal)) ws.CurHistObj->CurMinVal = value;
    ws.RedrawNeeded = true;
}

void CurMaxValSEExit(Workspace& ws, int value) {
    if (!ws.CurHistObj) return;
    if (value != TruncToInt(ws.CurHistObj->CurMaxVal)) ws.CurHistObj->CurMaxVal = value;
    ws.RedrawNeeded = true;
}

void PenWidthSEExit(Workspace& ws, int value) {
    if (!ws.CurHistObj) return;
    ws.CurHistObj->PenWidth = value;
    ws.RedrawNeeded = true;
}

void SkalaUnitsCBExit(Workspace& ws, std::string_view text) {
    if (!ws.CurHistObj) return;
    double v;
    // The field holds single precision: 2,1 becomes 2.0999999046...
    ws.CurHistObj->SkalaUnit =
        TryStrToFloat(text, ws.FmtSettings, v) ? static_cast<double>(static_cast<float>(v)) : 5.0;
    ws.RedrawNeeded = true;
}

void FontSizeSkalaCBExit(Workspace& ws, std::string_view text) {
    if (!ws.CurHistObj) return;
    int v;
    ws.CurHistObj->SkalaFontSize = TryStrToInt(text, v) ? v : 8;
    ws.RedrawNeeded = true;
}

void MainObjCBExit(Workspace& ws, int index, const std::string& text) {
    if (!ws.CurHistObj) return;
    // Only a real choice asks for a reload; clearing the main object sets no flag.
    if (index <= 0) {
        ws.CurHistObj->MainObj.clear();
    } else {
        ws.CurHistObj->MainObj = text;
        ws.ReloadNeeded = true;
    }
}

void DrawTypeCBClick(Workspace& ws, int index) {
    // Indexes outside the four list items are ignored, and a valid choice requests no redraw here.
    if (!ws.CurHistObj || index < 0 || index > 3) return;
    ws.CurHistObj->DrawType = kDrawTypeLetters[index];
}

// Option 0 draws plain state bars and keeps the state list visible, while 1 and 2 draw a block and
// hide it. Any other index is still stored as ShowOption but leaves DrawType unchanged, so PanelOf
// then selects no option. The visibility is returned even without an object.
bool ShowOptionsRBClick(Workspace& ws, int index) {
    bool shown = index == 0;
    if (!ws.CurHistObj) return shown;
    THistObj& o = *ws.CurHistObj;
    if (index == 0) o.DrawType = DrawStyle::Blank;
    if (index == 1) o.DrawType = DrawStyle::BlockAbove;
    if (index == 2) o.DrawType = DrawStyle::BlockBelow;
    o.ShowOption = index;
    ws.RedrawNeeded = true;
    return shown;
}

// Index 0 reads field 1. A negative index, or a field that does not convert, gives no colour.
std::optional<TColor> StateColor(const std::string& colors, int index) {
    int v;
    if (index < 0 || !TryStrToInt(FieldOf(colors, index + 1, ';'), v)) return std::nullopt;
    return v;
}

ColorTable ReadColorTable(std::string_view colors) {
    ColorTable t{};
    // Reading stops at the first empty field, so "255;;16;" fills only entry 0. Entries never read
    // stay 0.
    for (int n = 1; n <= kMaxStates; ++n) {
        std::string_view f = FieldOf(colors, n, ';');
        if (f.empty()) break;
        int v;
        if (TryStrToInt(f, v)) t[static_cast<size_t>(n - 1)] = v;
    }
    return t;
}

// For example, count 3 with entries 255, 0, 16 gives "255;0;16;". Any count above kMaxStates is
// capped.
std::string ColorTableText(const ColorTable& table, int count) {
    std::string s;
    for (int i = 0; i < count && i < kMaxStates; ++i) {
        s += std::to_string(table[static_cast<size_t>(i)]);
        s += ';';
    }
    return s;
}

// The table is read before the dialog so that the other states keep their colours. The rewrite
// keeps only the first Count entries: later states are dropped, and states the old text lacked
// come back as 0. Color takes the choice even when it was meant for a state.
bool ColorPnClick(Workspace& ws, Prompter& prompter, TColor& panelColor,
                  std::optional<StateChoice> states) {
    if (!ws.CurHistObj) return false;
    THistObj& o = *ws.CurHistObj;
    ColorTable table{};
    if (states) table = ReadColorTable(o.Colors);
    TColor c = panelColor;
    if (!prompter.ColorDialog(c)) return false;
    panelColor = c;
    o.Color = c;
    if (states) {
        if (states->Index >= 0 && states->Index < kMaxStates)
            table[static_cast<size_t>(states->Index)] = c;
        o.Colors = ColorTableText(table, states->Count);
    }
    ws.RedrawNeeded = true;
    return true;
}

void ObjectsPgExit(Workspace& ws, const PanelFields& f) {
    if (!ws.CurHistObj) return;
    THistObj& o = *ws.CurHistObj;
    o.Descr = f.Descr;
    // Color is not taken from the panel: the panel shows either Color itself
    // or the colour of a state, and a state's colour must not replace the
    // row colour just because the page was visited. Choosing a colour writes
    // Color at once.
    o.PenWidth = f.PenWidth;
    o.Height = f.Height;
    // The spin fields show whole numbers; an untouched one keeps the
    // fraction of the value it shows.
    if (f.CurMinVal != TruncToInt(o.CurMinVal)) o.CurMinVal = f.CurMinVal;
    if (f.CurMaxVal != TruncToInt(o.CurMaxVal)) o.CurMaxVal = f.CurMaxVal;
    o.SkalaFontSize = StrToInt(f.FontSizeText);
    const double unit = StrToFloat(f.SkalaUnitText, ws.FmtSettings);
    // The conversion above runs first, so a bad text throws even when unchanged. SkalaUnit changes
    // only when the text differs from what FloatToStr makes of the current value, which keeps an
    // untouched single-precision value exact.
    if (f.SkalaUnitText != FloatToStr(o.SkalaUnit, ws.FmtSettings)) o.SkalaUnit = unit;
    if (f.MainObjShown) o.MainObj = f.MainObjText;
    // Clearing CurHistObj ends the editing, and every handler above does nothing until another
    // object is chosen.
    ws.CurHistObj = nullptr;
}

}  // namespace chartlog
