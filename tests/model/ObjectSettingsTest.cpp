// What the settings panel shows for a view object, the edits of its fields,
// the per-state colours and the write-back when the page is left.
#include <gtest/gtest.h>

#include <algorithm>

#include "model/ObjectSettings.h"
#include "platform/Convert.h"
#include "support/ScriptedPrompter.h"

using namespace chartlog;
using chartlog::test::ScriptedPrompter;

namespace {

// Answers the colour dialog with prepared colours (none left: cancelled).
class ColorPrompter : public ScriptedPrompter {
public:
    // Answers are handed out from the front, one per dialog call.
    std::vector<TColor> Colors;
    // The colour each dialog call was opened with, in call order, so a test can check what the
    // dialog started from.
    std::vector<TColor> Offered;
    // With no answer left, this returns false and leaves c as it came, just like a cancelled
    // dialog.
    bool ColorDialog(TColor& c) override {
        Offered.push_back(c);
        if (Colors.empty()) return false;
        c = Colors.front();
        Colors.erase(Colors.begin());
        return true;
    }
};

// The four state texts are fixed; `states` only sets MaxVal, so a test can ask for fewer or more
// states than there are texts.
THistObj StateObject(int states) {
    THistObj o("FENSTER");
    o.Kind = ObjKind::State;
    o.MaxVal = states;
    o.States = "zu;gekippt;offen;defekt;";
    return o;
}

}  // namespace

// A numeric object shows the number and scale panels and hides every state control. Its limits are
// shown as integers and its scale unit in the given decimal convention.
TEST(ObjectSettings, PanelOfANumericObject) {
    THistObj o("TEMP");
    o.Kind = ObjKind::Numeric;
    o.Descr = "Temperatur";
    o.DrawType = DrawStyle::BlockBelow;
    o.Color = 255;
    o.PenWidth = 3;
    o.Height = 90;
    // The fractions are chosen so that cutting and rounding differ: -10.7 and 30.9 show as -10 and
    // 30, not as -11 and 31.
    o.CurMinVal = -10.7;
    o.CurMaxVal = 30.9;
    o.SkalaFontSize = 10;
    o.SkalaUnit = 2.5;
    ObjPanel p = PanelOf(o, {""}, FormatSettings::German());
    EXPECT_TRUE(p.NumPn);
    EXPECT_TRUE(p.SkalaPn);
    EXPECT_FALSE(p.ShowOptionsRB);
    EXPECT_FALSE(p.ColorCB);
    EXPECT_FALSE(p.MainObjCB);
    EXPECT_FALSE(p.RefillStates);
    EXPECT_EQ(p.Descr, "Temperatur");
    EXPECT_EQ(p.Color, 255);
    EXPECT_EQ(p.PenWidth, 3);
    EXPECT_EQ(p.Height, 90);
    EXPECT_EQ(p.CurMinVal, -10);  // toward zero
    EXPECT_EQ(p.CurMaxVal, 30);
    EXPECT_EQ(p.FontSizeText, "10");
    EXPECT_EQ(p.SkalaUnitText, "2,5");
    EXPECT_EQ(p.DrawTypeIndex, 2);
    // A whole unit is shown without a decimal comma.
    o.SkalaUnit = 5;
    EXPECT_EQ(PanelOf(o, {""}, FormatSettings::German()).SkalaUnitText, "5");
    o.DrawType = DrawStyle::Fallback;  // not in the list: the list keeps its selection
    EXPECT_EQ(PanelOf(o, {""}, FormatSettings::German()).DrawTypeIndex, -1);
}

TEST(ObjectSettings, PanelOfAStateObject) {
    THistObj o = StateObject(4);
    o.Colors = "255;";
    ObjPanel p = PanelOf(o, {""}, FormatSettings::German());
    EXPECT_FALSE(p.NumPn);
    EXPECT_FALSE(p.SkalaPn);
    EXPECT_TRUE(p.ShowOptionsRB);
    EXPECT_TRUE(p.ColorCB);
    EXPECT_TRUE(p.RefillStates);
    EXPECT_EQ(p.States, (std::vector<std::string>{"zu", "gekippt", "offen", "defekt"}));
    EXPECT_EQ(p.Color, 255);  // the first state's colour, not Color

    // A missing state text is an empty item; Stufen oben hides the list.
    o.MaxVal = 5;
    o.ShowOption = 1;
    p = PanelOf(o, {""}, FormatSettings::German());
    EXPECT_EQ(p.States.size(), 5u);
    EXPECT_EQ(p.States[4], "");
    EXPECT_FALSE(p.ColorCB);
    EXPECT_EQ(p.ShowOption, 1);

    // Two states: neither the list nor the options.
    o = StateObject(2);
    p = PanelOf(o, {""}, FormatSettings::German());
    EXPECT_FALSE(p.ColorCB);
    EXPECT_FALSE(p.ShowOptionsRB);
    EXPECT_TRUE(p.RefillStates);
    EXPECT_TRUE(p.States.empty());
    // With no state list, the panel falls back to the object's own Color.
    EXPECT_EQ(p.Color, o.Color);
}

TEST(ObjectSettings, AHugeStateCountStopsAtTheColourTable) {
    THistObj o = StateObject(0);
    // A MaxVal far beyond any table must not produce that many items; the list is capped at
    // kMaxStates.
    o.MaxVal = 1e12;
    EXPECT_EQ(PanelOf(o, {""}, FormatSettings::German()).States.size(),
              static_cast<size_t>(kMaxStates));
}

TEST(ObjectSettings, PanelOfASubVariableSelectsItsMainObject) {
    THistObj o("T1.ISTWERT");
    o.Kind = ObjKind::Numeric;
    o.TypeText = "VAR";
    const std::vector<std::string> items = {"", "T1", "T2"};
    // The main object is matched without regard to letter case, so "t2" selects item 2, which is
    // "T2".
    o.MainObj = "t2";
    ObjPanel p = PanelOf(o, items, FormatSettings::German());
    EXPECT_TRUE(p.MainObjCB);
    EXPECT_EQ(p.MainObjIndex, 2);
    o.MainObj = "";
    EXPECT_EQ(PanelOf(o, items, FormatSettings::German()).MainObjIndex, 0);
    // An empty MainObj selected the empty first item; a name missing from the list gives -1, which
    // means no selection.
    o.MainObj = "WEG";
    EXPECT_EQ(PanelOf(o, items, FormatSettings::German()).MainObjIndex, -1);
}

// The edit handlers write into ws.CurHistObj and raise flags. A description edit raises neither
// flag, the drawing fields raise RedrawNeeded, and a new main object raises ReloadNeeded.
TEST(ObjectSettings, FieldEditsAndTheirFlags) {
    Workspace ws;
    THistObj o("X");
    ws.CurHistObj = &o;

    // A description edit changes neither drawing nor loading, so neither flag is raised.
    ObjDescrEdExit(ws, "Neu");
    EXPECT_EQ(o.Descr, "Neu");
    EXPECT_FALSE(ws.RedrawNeeded);
    EXPECT_FALSE(ws.ReloadNeeded);

    HeightSEExit(ws, -5);  // no limits
    EXPECT_EQ(o.Height, -5);
    EXPECT_TRUE(ws.RedrawNeeded);
    CurMinValSEExit(ws, 40);
    CurMaxValSEExit(ws, 10);  // minimum above maximum is allowed
    PenWidthSEExit(ws, 0);
    EXPECT_EQ(o.CurMinVal, 40);
    EXPECT_EQ(o.CurMaxVal, 10);
    EXPECT_EQ(o.PenWidth, 0);

    DrawTypeCBClick(ws, 3);
    EXPECT_EQ(o.DrawType, DrawStyle::BlockAbove);

    // Choosing the empty item while MainObj is already empty is no change, so no reload is asked
    // for.
    MainObjCBExit(ws, 0, "");
    EXPECT_EQ(o.MainObj, "");
    EXPECT_FALSE(ws.ReloadNeeded);
    MainObjCBExit(ws, 2, "T2");
    EXPECT_EQ(o.MainObj, "T2");
    EXPECT_TRUE(ws.ReloadNeeded);
    // Index -1 with an empty text clears MainObj.
    MainObjCBExit(ws, -1, "");
    EXPECT_EQ(o.MainObj, "");
}

// The scale unit and the font size are parsed from German text. An empty or unreadable entry falls
// back to 5 and 8, and a redraw is asked for either way.
TEST(ObjectSettings, ScaleTextsFallBack) {
    const struct {
        const char* Unit;
        double UnitValue;
        const char* Size;
        int SizeValue;
    } cases[] = {
        {"10", 10, "6", 6},
        {"2,5", 2.5, "12", 12},
        {"2,1", static_cast<double>(2.1f), "-3", -3},  // single precision
        {"", 5, "", 8},                                // the empty item
        {"2.5", 5, "8,5", 8},                          // not in German conventions
        {"abc", 5, "x", 8},
    };
    // A fresh workspace for each case, so that a RedrawNeeded left by one case cannot make the
    // next one pass.
    for (const auto& c : cases) {
        Workspace ws;
        THistObj o("X");
        ws.CurHistObj = &o;
        SkalaUnitsCBExit(ws, c.Unit);
        FontSizeSkalaCBExit(ws, c.Size);
        EXPECT_EQ(o.SkalaUnit, c.UnitValue) << c.Unit;
        EXPECT_EQ(o.SkalaFontSize, c.SizeValue) << c.Size;
        EXPECT_TRUE(ws.RedrawNeeded);
    }
}

// Each option index sets ShowOption and the draw-type letter: 1 gives 'o', 2 gives 'u' and 0 gives
// ' '. Only index 0 returns true, and it replaces the Bars style set before.
TEST(ObjectSettings, ShowOptions) {
    Workspace ws;
    THistObj o = StateObject(4);
    o.DrawType = DrawStyle::Bars;
    ws.CurHistObj = &o;
    const struct {
        int Index;
        char DrawType;
        bool Shown;
    } cases[] = {{1, 'o', false}, {2, 'u', false}, {0, ' ', true}};
    for (const auto& c : cases) {
        ws.RedrawNeeded = false;
        EXPECT_EQ(ShowOptionsRBClick(ws, c.Index), c.Shown);
        EXPECT_EQ(Letter(o.DrawType), c.DrawType);
        EXPECT_EQ(o.ShowOption, c.Index);
        EXPECT_TRUE(ws.RedrawNeeded);
    }
}

// CurHistObj is never set here, so every handler must return without raising a flag, opening the
// colour dialog or changing `shown`.
TEST(ObjectSettings, WithoutAnEditedObjectNothingChanges) {
    Workspace ws;
    ColorPrompter prompter;
    prompter.Colors = {255};
    TColor shown = 7;
    ObjDescrEdExit(ws, "x");
    HeightSEExit(ws, 1);
    CurMinValSEExit(ws, 1);
    CurMaxValSEExit(ws, 1);
    PenWidthSEExit(ws, 1);
    SkalaUnitsCBExit(ws, "1");
    FontSizeSkalaCBExit(ws, "1");
    MainObjCBExit(ws, 1, "T");
    DrawTypeCBClick(ws, 1);
    ShowOptionsRBClick(ws, 1);
    EXPECT_FALSE(ColorPnClick(ws, prompter, shown, std::nullopt));
    ObjectsPgExit(ws, PanelFields{});
    EXPECT_FALSE(ws.RedrawNeeded);
    EXPECT_FALSE(ws.ReloadNeeded);
    EXPECT_TRUE(prompter.Offered.empty());
    EXPECT_EQ(shown, 7);
}

TEST(ObjectSettings, ColourTable) {
    // "x" reads as 0 but reading goes on; the empty fourth field ends it, so the 99 in the fifth
    // field is never stored.
    ColorTable t = ReadColorTable("255;x;65280;;99;");
    EXPECT_EQ(t[0], 255);
    EXPECT_EQ(t[1], 0);  // not a number
    EXPECT_EQ(t[2], 65280);
    EXPECT_EQ(t[4], 0);  // after the first empty field nothing is read
    // Writes the first n entries, each followed by ';'; an n of 0 gives an empty string.
    EXPECT_EQ(ColorTableText(t, 3), "255;0;65280;");
    EXPECT_EQ(ColorTableText(t, 0), "");
    // A field that is not a number gives no colour here rather than 0, unlike in ReadColorTable.
    // An index past the text also gives none.
    EXPECT_EQ(StateColor("255;x;", 0), 255);
    EXPECT_EQ(StateColor("255;x;", 1), std::nullopt);
    EXPECT_EQ(StateColor("255;x;", 5), std::nullopt);
}

// State 2 of 4 gets the chosen colour. The table is padded with zeros to four entries, Color
// follows the choice, and the dialog opens on the shown 255.
TEST(ObjectSettings, ChoosingTheColourOfAState) {
    Workspace ws;
    THistObj o = StateObject(4);
    o.Colors = "255;";
    ws.CurHistObj = &o;
    ColorPrompter prompter;
    prompter.Colors = {123456};
    TColor shown = 255;
    ASSERT_TRUE(ColorPnClick(ws, prompter, shown, StateChoice{2, 4}));
    EXPECT_EQ(prompter.Offered, (std::vector<TColor>{255}));
    EXPECT_EQ(shown, 123456);
    EXPECT_EQ(o.Color, 123456);
    EXPECT_EQ(o.Colors, "255;0;123456;0;");
    EXPECT_TRUE(ws.RedrawNeeded);

    // Cancelled: nothing changes.
    ws.RedrawNeeded = false;
    // Colors is empty by now, so the dialog reports a cancel.
    EXPECT_FALSE(ColorPnClick(ws, prompter, shown, StateChoice{0, 4}));
    EXPECT_EQ(o.Colors, "255;0;123456;0;");
    EXPECT_FALSE(ws.RedrawNeeded);

    // Without the state list only Color changes.
    prompter.Colors = {42};
    ASSERT_TRUE(ColorPnClick(ws, prompter, shown, std::nullopt));
    EXPECT_EQ(o.Color, 42);
    EXPECT_EQ(o.Colors, "255;0;123456;0;");
}

// State 299 lies past the table, yet Colors is still written with exactly kMaxStates fields.
TEST(ObjectSettings, MoreStatesThanTheTableHolds) {
    Workspace ws;
    THistObj o = StateObject(300);
    ws.CurHistObj = &o;
    ColorPrompter prompter;
    prompter.Colors = {1, 2};
    TColor shown = 0;
    ASSERT_TRUE(ColorPnClick(ws, prompter, shown, StateChoice{299, 300}));
    EXPECT_EQ(std::count(o.Colors.begin(), o.Colors.end(), ';'), kMaxStates);
    // An index of -1 for three states stores the colour in no entry, and the text is rewritten for
    // three states, all 0.
    ASSERT_TRUE(ColorPnClick(ws, prompter, shown, StateChoice{-1, 3}));
    EXPECT_EQ(o.Colors, "0;0;0;");
}

namespace {

// Valid panel values in German conventions; the tests below change one text at a time.
PanelFields Fields() {
    PanelFields f;
    f.Descr = "Bad";
    f.PenWidth = 4;
    f.Height = 66;
    f.CurMinVal = -3;
    f.CurMaxVal = 33;
    f.FontSizeText = "9";
    f.SkalaUnitText = "2,5";
    f.MainObjShown = true;
    f.MainObjText = "T1";
    return f;
}

}  // namespace

// Leaving the page copies every panel field into the object and then clears CurHistObj; no redraw
// is asked for.
TEST(ObjectSettings, LeavingThePageWritesEveryField) {
    Workspace ws;
    THistObj o("X");
    o.CurMinVal = 1.5;
    ws.CurHistObj = &o;
    ObjectsPgExit(ws, Fields());
    EXPECT_EQ(o.Descr, "Bad");
    EXPECT_EQ(o.PenWidth, 4);
    EXPECT_EQ(o.Height, 66);
    EXPECT_EQ(o.CurMinVal, -3);
    EXPECT_EQ(o.CurMaxVal, 33);
    EXPECT_EQ(o.SkalaFontSize, 9);
    EXPECT_EQ(o.SkalaUnit, 2.5);  // double precision here
    EXPECT_EQ(o.MainObj, "T1");
    EXPECT_EQ(ws.CurHistObj, nullptr);
    EXPECT_FALSE(ws.RedrawNeeded);

    // A hidden main-object list leaves MainObj alone.
    ws.CurHistObj = &o;
    PanelFields f = Fields();
    f.MainObjShown = false;
    f.MainObjText = "";
    ObjectsPgExit(ws, f);
    EXPECT_EQ(o.MainObj, "T1");
}

// Regression: visiting the page used to give a state object the colour of
// its first state and cut the fractions off its value range.
TEST(ObjectSettings, EnteringAndLeavingThePageChangesNothing) {
    // The panel shows cut-off limits and the first state's colour. Writing those back unchanged
    // must keep the object's own values.
    Workspace ws;
    THistObj o = StateObject(4);
    o.Color = 32768;
    o.Colors = "0;0;32768;0;";
    o.CurMinVal = 2.7;
    o.CurMaxVal = -0.5;
    o.SkalaUnit = static_cast<double>(2.1f);
    // A copy to compare each field with after the round trip.
    const THistObj before = o;
    const FormatSettings& fs = ws.FmtSettings;
    ObjPanel p = PanelOf(o, {""}, fs);
    ASSERT_EQ(p.Color, 0);  // the panel shows the first state's colour
    ws.CurHistObj = &o;
    // Passing back the shown 2 and 0 keeps 2.7 and -0.5, because a value equal to what the panel
    // showed counts as unchanged.
    CurMinValSEExit(ws, p.CurMinVal);  // tabbing through the fields
    CurMaxValSEExit(ws, p.CurMaxVal);
    ObjectsPgExit(ws, PanelFields{p.Descr, p.PenWidth, p.Height, p.CurMinVal, p.CurMaxVal,
                                  p.FontSizeText, p.SkalaUnitText, p.MainObjCB, ""});
    EXPECT_EQ(o.Color, before.Color);
    EXPECT_EQ(o.Colors, before.Colors);
    EXPECT_EQ(o.CurMinVal, before.CurMinVal);
    EXPECT_EQ(o.CurMaxVal, before.CurMaxVal);
    EXPECT_EQ(o.SkalaUnit, before.SkalaUnit);
    EXPECT_EQ(o.SkalaFontSize, before.SkalaFontSize);

    // A changed field is taken as it stands.
    ws.CurHistObj = &o;
    // 3 differs from the shown 2, so it replaces 2.7.
    CurMinValSEExit(ws, 3);
    EXPECT_EQ(o.CurMinVal, 3);
}

// ObjectsPgExit writes the fields in order and throws ConvertError at the first bad scale text.
// What was written before the throw stays, nothing after it is written, and CurHistObj is not
// cleared.
TEST(ObjectSettings, ABadScaleTextStopsTheWriteBackHalfWay) {
    const struct {
        const char* Size;
        const char* Unit;
        const char* Message;
        int SizeAfter;
    } cases[] = {
        {"8,5", "2,5", "'8,5' ist kein gültiger Integerwert", 8},
        {"9", "", "'' ist kein gültiger Gleitkommawert", 9},
        {"9", "2.5", "'2.5' ist kein gültiger Gleitkommawert", 9},
    };
    // An empty unit is rejected here, while SkalaUnitsCBExit falls back to 5 for the same text.
    for (const auto& c : cases) {
        Workspace ws;
        THistObj o("X");
        ws.CurHistObj = &o;
        PanelFields f = Fields();
        f.FontSizeText = c.Size;
        f.SkalaUnitText = c.Unit;
        try {
            ObjectsPgExit(ws, f);
            // Reached only when ObjectsPgExit returns without throwing.
            ADD_FAILURE() << c.Message;
        } catch (const ConvertError& e) {
            EXPECT_STREQ(e.what(), c.Message);
        }
        EXPECT_EQ(o.CurMaxVal, 33);  // written before the stop
        // The font size is parsed before the unit. On a bad size it stays 8, and on a bad unit the
        // 9 is already stored.
        EXPECT_EQ(o.SkalaFontSize, c.SizeAfter);
        EXPECT_EQ(o.SkalaUnit, 0);  // not reached
        EXPECT_EQ(o.MainObj, "");   // not reached
        EXPECT_EQ(ws.CurHistObj, &o);
    }
}
