// Composing the current view on the "Objekte" page: taking project objects
// into the view with their starting display settings, removing them and
// changing their order. The page reads its widgets, calls these and mirrors
// the lists again.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/Workspace.h"

namespace chartlog {

class Prompter;

// Colours of the creation rules (0x00BBGGRR).
constexpr TColor kRuleRed = 255;
constexpr TColor kRuleGreen = 65280;
constexpr TColor kRuleGrey = 8421504;
constexpr TColor kRuleYellow = 65535;

// Sets draw type, height, scale and colour of a new view object from its
// kind, data class and value class. `showOption` is the selection of the
// "Darstellungsoptionen" group (-1 for none); it decides only when no rule
// gave a draw type. Returns whether the state list is to be shown (true),
// hidden (false), or left as it is.
std::optional<bool> ApplyCreationRules(THistObj& h, int skalaFontSize, int showOption);

// A view object copied from a project object, the creation rules applied.
std::unique_ptr<THistObj> NewHistObj(const TObj& obj, int skalaFontSize, int showOption,
                                     std::optional<bool>* stateListShown = nullptr);

struct AddResult {
    int Added = 0;
    // What the last object that needed the show option did to the state list.
    std::optional<bool> StateListShown;
};

// "Objekt in History übernehmen": appends the project objects at `selected`
// (indices into ws.Objects, rising) that are not in the view yet, widens
// TimeAxisLeft for long descriptions (measured in ws.DesFont), tells the
// user what was skipped when one object was selected, sets ReloadNeeded.
AddResult CreateHistObjBtClick(
    Workspace& ws, Prompter& prompter, const std::vector<int>& selected, int showOption,
    const std::function<int(const TFont&, const std::string&)>& textWidth);

// The items of the main-object list: an empty one, then the numeric view
// objects that are not sub-variables, in view order.
std::vector<std::string> MainObjItems(const Workspace& ws);

// "Löschen": removes the view object at `selected` (resetting CurHistObj
// when it was that one) and returns the index to select then (-1: none).
// With nothing selected it tells the user and returns -1 without a change.
struct DeleteResult {
    bool Deleted = false;
    int Selected = -1;
};
DeleteResult DeleteBtClick(Workspace& ws, Prompter& prompter, int selected);

// "Nach oben" / "Nach unten": exchanges the selected view object with its
// neighbour; returns the new index of the selected object, or -1 when
// nothing moved. ReloadNeeded is set in every case.
int MoveUpBtClick(Workspace& ws, int selected);
int MoveDownBtClick(Workspace& ws, int selected);

// Where a view object dragged from `selected` and dropped onto list row
// `row` goes: before that row; `count` (below the last row) means the end,
// a negative row (above the list) no move. -1 when nothing moves.
int DropTarget(int row, int selected, int count);
// Moves the object and returns its new index (-1: no move). No flag is set.
int HistObjBoxDragDrop(Workspace& ws, int selected, int row);

}  // namespace chartlog
