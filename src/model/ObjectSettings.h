// The settings of one view object as the "Objekte" page shows and edits
// them: what the panel shows for an object, the edits of single fields, the
// per-state colour table, and the write-back when the page is left. Every
// edit goes to ws.CurHistObj and does nothing when there is none.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Workspace.h"

namespace chartlog {

class Prompter;

// Draw types of the "grafische Darstellung" list, by item.
constexpr DrawStyle kDrawTypeLetters[4] = {DrawStyle::Linear, DrawStyle::ValueLine,
                                           DrawStyle::BlockBelow, DrawStyle::BlockAbove};
// The state list holds at most this many states: one per colour of the table.
constexpr int kMaxStates = 256;

// What the settings panel shows for a view object.
struct ObjPanel {
    bool NumPn = false;          // "Wertedarstellung", numeric objects
    bool ShowOptionsRB = false;  // "Darstellungsoptionen", state objects
    bool ColorCB = false;        // the state list with its label "Zustand"
    bool SkalaPn = false;
    bool MainObjCB = false;  // with its label, sub-variables only
    std::string Descr;
    TColor Color = 0;
    int PenWidth = 0;
    int Height = 0;
    int CurMinVal = 0;
    int CurMaxVal = 0;
    std::string FontSizeText;
    std::string SkalaUnitText;
    int MainObjIndex = -1;   // in the main-object list; -1 none
    int DrawTypeIndex = -1;  // -1: the list keeps its selection
    // The state list is emptied and filled with these (the first selected);
    // numeric objects leave it alone.
    bool RefillStates = false;
    std::vector<std::string> States;
    int ShowOption = 0;  // outside 0..2: no option selected
};

// The panel for `obj`; `mainObjItems` are the items of the main-object list.
ObjPanel PanelOf(const THistObj& obj, const std::vector<std::string>& mainObjItems,
                 const FormatSettings& fs);

// Single-field edits, each when its control loses the focus.
void ObjDescrEdExit(Workspace& ws, const std::string& text);
void HeightSEExit(Workspace& ws, int value);
void CurMinValSEExit(Workspace& ws, int value);
void CurMaxValSEExit(Workspace& ws, int value);
void PenWidthSEExit(Workspace& ws, int value);
// Scale step as a single-precision number; 5 when the text is no number.
void SkalaUnitsCBExit(Workspace& ws, std::string_view text);
// Scale font size; 8 when the text is no whole number.
void FontSizeSkalaCBExit(Workspace& ws, std::string_view text);
// Index 0 or none (-1) clears the main object, any other takes `text`.
void MainObjCBExit(Workspace& ws, int index, const std::string& text);
void DrawTypeCBClick(Workspace& ws, int index);
// Returns whether the state list is shown after the choice.
bool ShowOptionsRBClick(Workspace& ws, int index);
// The colour stored for state `index` (from 0), when it is a whole number.
std::optional<TColor> StateColor(const std::string& colors, int index);

// The per-state colours: field n of `colors` goes into entry n - 1, up to the
// first empty field; a field that is no whole number leaves 0.
using ColorTable = std::array<TColor, kMaxStates>;
ColorTable ReadColorTable(std::string_view colors);
// The first `count` entries, each followed by ";".
std::string ColorTableText(const ColorTable& table, int count);

// The state list's selection when it is shown.
struct StateChoice {
    int Index = -1;
    int Count = 0;
};
// Lets the user choose a colour for the edited object, starting from
// `panelColor`; on OK `panelColor` and Color take it, and with a state list
// the colour of the selected state too. False when cancelled or no object.
bool ColorPnClick(Workspace& ws, Prompter& prompter, TColor& panelColor,
                  std::optional<StateChoice> states);

// What the panel shows, for the write-back.
struct PanelFields {
    std::string Descr;
    int PenWidth = 0;
    int Height = 0;
    int CurMinVal = 0;
    int CurMaxVal = 0;
    std::string FontSizeText;
    std::string SkalaUnitText;
    bool MainObjShown = false;
    std::string MainObjText;
};

// Leaving the page: writes the panel's fields back into the edited object in
// the panel's order, then edits nothing. Entering and leaving the page
// changes nothing by itself: the colour is not written back (it may be a
// state's), and untouched value-range and scale fields keep the exact
// values they show rounded. A scale text that does not convert throws
// ConvertError; the fields before it are written, the rest not, and the
// object stays the edited one.
void ObjectsPgExit(Workspace& ws, const PanelFields& fields);

}  // namespace chartlog
