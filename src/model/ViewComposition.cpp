/*
 * Builds and rearranges the view list from project objects. NewHistObj copies a TObj into a new
 * THistObj and runs ApplyCreationRules on it. CreateHistObjBtClick appends such copies for the
 * selected indices. The delete, move and drag-drop handlers remove or reorder entries of
 * ws.HistObjs. Adding, deleting and the two move buttons set ws.ReloadNeeded, and the drag-drop
 * move does not. The state-list decision travels from ApplyCreationRules through NewHistObj's
 * out-parameter into AddResult.
 */
#include "model/ViewComposition.h"

#include <algorithm>

#include "model/Texts.h"
#include "platform/Prompter.h"

namespace chartlog {

namespace {

bool IsSubVariable(const std::string& typeText) {
    return typeText == "VAR";
}

}  // namespace

std::optional<bool> ApplyCreationRules(THistObj& h, int skalaFontSize, int showOption) {
    if (h.Kind == ObjKind::Numeric) {
        h.DrawType = DrawStyle::Linear;
        h.Height = 120;
        h.SkalaFontSize = skalaFontSize;
        if (h.ValueClass == 53 || h.CurMaxVal - h.CurMinVal > 50) {
            h.SkalaUnit = 10;
        } else {
            h.SkalaUnit = 5;
            if (h.ValueClass == 51) h.Color = kRuleRed;
        }
        if (h.DataClass == 1200) {
            h.DrawType = DrawStyle::BlockBelow;
            h.Color = kRuleGreen;
        }
    }
    if (h.Kind == ObjKind::State) {
        if (h.DataClass == 1300) {
            h.DrawType = DrawStyle::BlockAbove;
            h.ShowOption = 1;
            h.Color = kRuleGrey;
        } else {
            h.DrawType = DrawStyle::Bars;
            h.Color = kRuleYellow;
        }
    }
    // This rule comes after the kind rules, so it overrides them for every object except those
    // whose type text is VAR.
    if (h.DataClass == 10010 && !IsSubVariable(h.TypeText)) {
        h.DrawType = DrawStyle::ValueLine;
        h.SkalaUnit = 5;
        h.Color = kRuleGrey;
    }
    if (h.ValueClass == 180) {
        h.DrawType = DrawStyle::ValueLine;
        h.SkalaUnit = 5;
        h.Color = kRuleRed;
    }
    // Any rule that set a draw type leaves the state list alone. Otherwise showOption 0 keeps the
    // draw type and asks for the list. Options 1 and 2 pick a block style and hide the list. Any
    // other value, such as -1, changes nothing.
    if (h.DrawType != DrawStyle::Blank) return std::nullopt;
    switch (showOption) {
        case 0:
            return true;
        case 1:
            h.DrawType = DrawStyle::BlockAbove;
            return false;
        case 2:
            h.DrawType = DrawStyle::BlockBelow;
            return false;
        default:
            return std::nullopt;
    }
}

std::unique_ptr<THistObj> NewHistObj(const TObj& obj, int skalaFontSize, int showOption,
                                     std::optional<bool>* stateListShown) {
    auto h = std::make_unique<THistObj>(obj.Name);
    h->Descr = obj.Descr;
    h->Kind = obj.Kind;
    h->TypeText = obj.TypeText;
    h->Decimals = obj.Decimals;
    h->ValueClass = obj.ValueClass;
    h->DataClass = obj.DataClass;
    h->MinVal = obj.MinVal;
    h->MaxVal = obj.MaxVal;
    h->States = obj.States;
    h->Allv = obj.Allv;
    h->Bi = obj.Bi;
    h->CurMinVal = obj.MinVal;
    // A state object of kind U counts its states from 0.
    h->CurMaxVal = obj.Kind == ObjKind::State ? obj.MaxVal - 1 : obj.MaxVal;
    // The rules read CurMinVal and CurMaxVal as set just above, so a State object's range test
    // uses MaxVal - 1.
    std::optional<bool> shown = ApplyCreationRules(*h, skalaFontSize, showOption);
    // Only an actual decision overwrites the caller's value, so over a batch the last object that
    // reached the showOption switch decides.
    if (stateListShown && shown) *stateListShown = shown;
    return h;
}

AddResult CreateHistObjBtClick(
    Workspace& ws, Prompter& prompter, const std::vector<int>& selected, int showOption,
    const std::function<int(const TFont&, const std::string&)>& textWidth) {
    AddResult r;
    int count = 0;
    bool alreadyInView = false;
    bool notEnabled = false;
    for (int i : selected) {
        const TObj* obj = ws.Objects.At(i);
        if (!obj) continue;
        ++count;
        // An object already in the view, matched by name, is counted but not added again.
        if (ws.HistObjs.IndexOf(obj->Name) >= 0) {
            alreadyInView = true;
            continue;
        }
        auto h = NewHistObj(*obj, ws.SkalaFont.Size, showOption, &r.StateListShown);
        if (textWidth) {
            int w = textWidth(ws.DesFont, h->Descr);
            // The axis edge moves only when the text is wider than it, to the width plus 10. For
            // example, an edge of 80 with a width of 95 gives 105, and a width of 75 leaves 80.
            if (w > ws.TimeAxisLeft) ws.TimeAxisLeft = w + 10;
        }
        ws.HistObjs.Add(std::move(h));
        ++r.Added;
        if (!obj->HistEnabled) notEnabled = true;
    }
    // count covers only the indices ws.Objects resolved. The warnings appear only for a single
    // selection, and "already in view" takes precedence over "not enabled".
    if (count == 0) {
        prompter.MessageBox(MsgType::Error, MsgTable(MsgRow::NoEntrySelected), mbOK);
    } else if (count == 1 && alreadyInView) {
        prompter.MessageBox(MsgType::Warning, text::AlreadyInView, mbOK);
    } else if (count == 1 && notEnabled) {
        prompter.MessageBox(MsgType::Warning, MsgTable(MsgRow::HistoryNotEnabled), mbOK);
    }
    ws.ReloadNeeded = true;
    return r;
}

std::vector<std::string> MainObjItems(const Workspace& ws) {
    // The leading empty item lets the list offer "no main object".
    std::vector<std::string> items{std::string()};
    for (const auto& p : ws.HistObjs)
        if (p->Kind == ObjKind::Numeric && !IsSubVariable(p->TypeText)) items.push_back(p->Name);
    return items;
}

DeleteResult DeleteBtClick(Workspace& ws, Prompter& prompter, int selected) {
    DeleteResult r;
    if (selected < 0 || selected >= ws.HistObjs.Count()) {
        prompter.MessageBox(MsgType::Error, MsgTable(MsgRow::NoEntrySelected), mbOK);
        return r;
    }
    // CurHistObj is reset before the removal so it never refers to the removed record.
    if (ws.CurHistObj == ws.HistObjs.At(selected)) ws.CurHistObj = nullptr;
    ws.HistObjs.Remove(selected);
    r.Deleted = true;
    int n = ws.HistObjs.Count();
    // The same index now holds the following object, otherwise the new last one. Removing index 4
    // of 5 selects 3, and removing the only object gives -1.
    r.Selected = n == 0 ? -1 : std::min(selected, n - 1);
    ws.ReloadNeeded = true;
    return r;
}

int MoveUpBtClick(Workspace& ws, int selected) {
    ws.ReloadNeeded = true;
    // The flag is set before the range check, so a refused move at index 0 still asks for a
    // reload.
    if (selected <= 0 || selected >= ws.HistObjs.Count()) return -1;
    ws.HistObjs.Move(selected, selected - 1);
    return selected - 1;
}

int MoveDownBtClick(Workspace& ws, int selected) {
    ws.ReloadNeeded = true;
    // The last index cannot move down, so with 5 objects a selection of 4 returns -1.
    if (selected < 0 || selected >= ws.HistObjs.Count() - 1) return -1;
    ws.HistObjs.Move(selected, selected + 1);
    return selected + 1;
}

int DropTarget(int row, int selected, int count) {
    if (row < 0 || selected < 0 || selected >= count) return -1;
    int target = row;
    // Taking the dragged object out first shifts later rows up by one. With selected 1 of 6, row 4
    // gives 3, row 6 (the end) gives 5, and row 7 is clamped to 5.
    if (target > selected) --target;
    if (target >= count) target = count - 1;
    return target;
}

int HistObjBoxDragDrop(Workspace& ws, int selected, int row) {
    int target = DropTarget(row, selected, ws.HistObjs.Count());
    if (target < 0) return -1;
    ws.HistObjs.Move(selected, target);
    return target;
}

}  // namespace chartlog
