// Taking project objects into the view, removing and reordering them.
#include <gtest/gtest.h>

#include "model/Texts.h"
#include "model/ViewComposition.h"
#include "model/ViewFile.h"
#include "support/ScriptedPrompter.h"

using namespace chartlog;
using chartlog::test::ScriptedPrompter;

namespace {

// One project object's fields as input, followed by what NewHistObj must give the new view row.
struct RuleCase {
    const char* What;
    char Kind;
    int DataClass;
    int ValueClass;
    const char* TypeText;
    double MinVal, MaxVal;
    // -1 stands for no option selected.
    int ShowOption;  // selection of "Darstellungsoptionen" while adding
    // Expected:
    char DrawType;
    double SkalaUnit;
    TColor Color;
    int Height;
    // For kind U the expected value is one below MaxVal: 0..2 gives 1 and 0..3 gives 2.
    double CurMaxVal;
    // Only the kind U row with data class 1300 changes the option, to 1.
    int ShowOptionAfter;
};

// The colour a row keeps when no rule gives it one.
constexpr TColor kBlue = 0xFF0000;

// Numeric rows are 120 high and all others 20. The scale unit is 5 up to a range of 50 and 10
// above it, so 0..50 gives 5 and 0..51 gives 10; class 53 gives 10 even for 0..10. Where two rules
// match, the later one sets the draw type, unit and colour.
const RuleCase kRuleCases[] = {
    {"value class 53, small range", 'N', 0, 53, "", 0, 10, 0, 'l', 10, kBlue, 120, 10, 0},
    {"range 0..50", 'N', 0, 0, "", 0, 50, 0, 'l', 5, kBlue, 120, 50, 0},
    {"range 0..51", 'N', 0, 0, "", 0, 51, 0, 'l', 10, kBlue, 120, 51, 0},
    {"value class 51, small range is red", 'N', 0, 51, "", 0, 50, 0, 'l', 5, kRuleRed, 120, 50, 0},
    {"value class 51, wide range stays blue", 'N', 0, 51, "", 0, 100, 0, 'l', 10, kBlue, 120, 100,
     0},
    {"data class 1200", 'N', 1200, 0, "", 0, 100, 0, 'u', 10, kRuleGreen, 120, 100, 0},
    {"data class 10010, sub-variable", 'N', 10010, 0, "VAR", 0, 100, 0, 'l', 10, kBlue, 120, 100,
     0},
    {"data class 10010", 'N', 10010, 0, "THERMOSTAT", 0, 100, 0, 'r', 5, kRuleGrey, 120, 100, 0},
    {"value class 180", 'N', 0, 180, "", 0, 100, 0, 'r', 5, kRuleRed, 120, 100, 0},
    {"kind U counts from 0", 'U', 0, 0, "", 0, 2, 0, 'b', 0, kRuleYellow, 20, 1, 0},
    {"kind U, data class 1300", 'U', 1300, 0, "", 0, 3, 0, 'o', 0, kRuleGrey, 20, 2, 1},
    {"kind U, value class 180: the later rule wins", 'U', 0, 180, "", 0, 2, 0, 'r', 5, kRuleRed, 20,
     1, 0},
    {"other kind, data class 10010", 'A', 10010, 0, "", 0, 1, 0, 'r', 5, kRuleGrey, 20, 1, 0},
    {"other kind, Balken normal", 'A', 0, 0, "", 0, 4, 0, ' ', 0, kBlue, 20, 4, 0},
    {"other kind, Stufen oben", 'A', 0, 0, "", 0, 4, 1, 'o', 0, kBlue, 20, 4, 0},
    {"other kind, Stufen unten", 'A', 0, 0, "", 0, 4, 2, 'u', 0, kBlue, 20, 4, 0},
    {"numeric object while Stufen unten", 'N', 0, 0, "", 0, 10, 2, 'l', 5, kBlue, 120, 10, 0},
    {"other kind, no option selected", 'A', 0, 0, "", 0, 4, -1, ' ', 0, kBlue, 20, 4, 0},
};

class CreationRules : public ::testing::TestWithParam<RuleCase> {};

}  // namespace

TEST_P(CreationRules, NewViewObject) {
    const RuleCase& c = GetParam();
    SCOPED_TRACE(c.What);
    TObj t("OBJ");
    // The kind letter is used directly as the enum value.
    t.Kind = ObjKind{c.Kind};
    t.DataClass = c.DataClass;
    t.ValueClass = c.ValueClass;
    t.TypeText = c.TypeText;
    t.MinVal = c.MinVal;
    t.MaxVal = c.MaxVal;
    // The font size given, 11, becomes the scale size only for numeric rows; all others get 8.
    auto h = NewHistObj(t, 11, c.ShowOption);
    // A blank ' ' means the row has no draw type of its own.
    EXPECT_EQ(Letter(h->DrawType), c.DrawType);
    EXPECT_EQ(h->SkalaUnit, c.SkalaUnit);
    EXPECT_EQ(h->Color, c.Color);
    EXPECT_EQ(h->Height, c.Height);
    EXPECT_EQ(h->CurMinVal, c.MinVal);
    EXPECT_EQ(h->CurMaxVal, c.CurMaxVal);
    EXPECT_EQ(h->ShowOption, c.ShowOptionAfter);
    EXPECT_EQ(h->SkalaFontSize, c.Kind == 'N' ? 11 : 8);
    EXPECT_EQ(h->PenWidth, 2);
}

// Test names use the index, since the labels hold spaces that gtest does not accept in names.
INSTANTIATE_TEST_SUITE_P(ViewComposition, CreationRules, ::testing::ValuesIn(kRuleCases),
                         [](const auto& info) { return std::to_string(info.index); });

// Every descriptive field is copied unchanged. The main object and the colour list start empty.
TEST(ViewComposition, NewViewObjectCopiesTheProjectObject) {
    TObj t("FENSTER BAD");
    t.Descr = "Fenster im Bad";
    t.TypeText = "KONTAKT";
    t.States = "zu;gekippt;offen;";
    t.Kind = ObjKind::State;
    t.DataClass = 7;
    t.Decimals = 2;
    t.ValueClass = 9;
    t.Allv = 30;
    t.Bi = 5;
    t.MinVal = 0;
    t.MaxVal = 3;
    auto h = NewHistObj(t, 8, 0);
    EXPECT_EQ(h->Name, t.Name);
    EXPECT_EQ(h->Descr, t.Descr);
    EXPECT_EQ(h->TypeText, t.TypeText);
    EXPECT_EQ(h->States, t.States);
    EXPECT_EQ(h->DataClass, 7);
    EXPECT_EQ(h->Decimals, 2);
    EXPECT_EQ(h->ValueClass, 9);
    EXPECT_EQ(h->Allv, 30);
    EXPECT_EQ(h->Bi, 5);
    EXPECT_EQ(h->MaxVal, 3);
    EXPECT_TRUE(h->MainObj.empty());
    EXPECT_TRUE(h->Colors.empty());
}

// The optional result is set only when the show option decides the draw type: option 1 gives false
// and 0 gives true.
TEST(ViewComposition, TheShowOptionDecidesTheStateList) {
    TObj t("A");
    t.Kind = ObjKind{'A'};
    std::optional<bool> shown;
    NewHistObj(t, 8, 1, &shown);
    EXPECT_EQ(shown, false);
    NewHistObj(t, 8, 0, &shown);
    EXPECT_EQ(shown, true);
    // A rule that gives a draw type leaves the list as it is.
    t.Kind = ObjKind::Numeric;
    shown.reset();
    NewHistObj(t, 8, 2, &shown);
    EXPECT_FALSE(shown.has_value());
}

namespace {

// Four numeric, history-enabled objects and a label column 60 pixels wide.
class AddingTest : public ::testing::Test {
protected:
    AddingTest() {
        for (const char* n : {"ALPHA", "BETA", "GAMMA", "DELTA"}) {
            auto t = std::make_unique<TObj>(n);
            t->Kind = ObjKind::Numeric;
            t->HistEnabled = true;
            t->Descr = std::string("Beschreibung ") + n;
            ws.Objects.Add(std::move(t));
        }
        ws.TimeAxisLeft = 60;
    }
    // Index of a project object by name (the list is sorted).
    int At(const char* name) { return ws.Objects.IndexOf(name); }
    // Runs the add button with the selected project indexes and the width measurer below.
    AddResult Add(std::vector<int> selected, int showOption = 0) {
        return CreateHistObjBtClick(ws, prompter, selected, showOption, width);
    }
    std::vector<std::string> ViewNames() {
        std::vector<std::string> n;
        for (const auto& p : ws.HistObjs) n.push_back(p->Name);
        return n;
    }

    Workspace ws;
    ScriptedPrompter prompter;
    // A fake measurer of 6 pixels per byte, so widths can be worked out by hand.
    std::function<int(const TFont&, const std::string&)> width =
        [](const TFont&, const std::string& t) { return static_cast<int>(t.size()) * 6; };
};

const std::string kAlready = "Dieses Objekt ist schon in der Anzeige vorhanden.";

}  // namespace

// With a single selection each problem gets its own message. An object with history off is still
// added after the warning, as GAMMA shows.
TEST_F(AddingTest, MessagesForOneSelectedObject) {
    Add({});
    ASSERT_EQ(prompter.Messages.size(), 1u);
    EXPECT_EQ(prompter.Messages[0].Type, MsgType::Error);
    EXPECT_EQ(prompter.Messages[0].Text, "Kein Eintrag ausgewählt !");
    EXPECT_EQ(prompter.Messages[0].Buttons, mbOK);
    EXPECT_TRUE(ws.HistObjs.Empty());

    Add({At("BETA")});
    EXPECT_EQ(prompter.Messages.size(), 1u);  // added, history enabled: no message
    Add({At("BETA")});
    ASSERT_EQ(prompter.Messages.size(), 2u);
    EXPECT_EQ(prompter.Messages[1].Type, MsgType::Warning);
    EXPECT_EQ(prompter.Messages[1].Text, kAlready);
    EXPECT_EQ(prompter.Messages[1].Buttons, mbOK);

    ws.Objects[At("GAMMA")].HistEnabled = false;
    Add({At("GAMMA")});
    ASSERT_EQ(prompter.Messages.size(), 3u);
    EXPECT_EQ(prompter.Messages[2].Type, MsgType::Warning);
    EXPECT_EQ(prompter.Messages[2].Text, MsgTable(30));
    EXPECT_EQ(ViewNames(), (std::vector<std::string>{"BETA", "GAMMA"}));
}

// With several selected, an object already in the view is skipped and one with history off is
// added, both without a message.
TEST_F(AddingTest, SeveralSelectedAddWhatIsMissingWithoutAMessage) {
    ws.Objects[At("DELTA")].HistEnabled = false;
    ws.HistObjs.Add(std::make_unique<THistObj>("beta"));  // lookup ignores case
    AddResult r = Add({At("ALPHA"), At("BETA"), At("DELTA")});
    EXPECT_EQ(r.Added, 2);
    EXPECT_TRUE(prompter.Messages.empty());
    // Appended in the project list's order, after what was there.
    EXPECT_EQ(ViewNames(), (std::vector<std::string>{"beta", "ALPHA", "DELTA"}));
    EXPECT_TRUE(ws.ReloadNeeded);
}

TEST_F(AddingTest, ALongDescriptionWidensTheLabelColumn) {
    ws.DesFont.Size = 14;
    TFont measured;
    width = [&](const TFont& f, const std::string& t) {
        measured = f;
        return static_cast<int>(t.size()) * 6;
    };
    // 108 pixels plus 10 gives 118, which is wider than the 60 set up in the fixture.
    Add({At("ALPHA")});  // "Beschreibung ALPHA": 18 characters, 108 pixels
    EXPECT_EQ(measured.Size, 14);
    EXPECT_EQ(ws.TimeAxisLeft, 118);
    ws.Objects[At("BETA")].Descr = "kurz";
    // "kurz" measures 24 pixels, and the column keeps its 118.
    Add({At("BETA")});
    EXPECT_EQ(ws.TimeAxisLeft, 118);  // never narrower
}

TEST_F(AddingTest, NothingSelectedStillMarksTheReload) {
    Add({});
    EXPECT_TRUE(ws.ReloadNeeded);
}

// The list starts with an empty entry and then holds kind N rows, except those whose type is
// "VAR"; kind U rows are left out.
TEST(ViewComposition, MainObjectListHoldsNumericRowsOnly) {
    Workspace ws;
    auto add = [&](const char* name, char kind, const char* type) {
        auto h = std::make_unique<THistObj>(name);
        h->Kind = ObjKind{kind};
        h->TypeText = type;
        ws.HistObjs.Add(std::move(h));
    };
    add("T1", 'N', "THERMOSTAT");
    add("T1.ISTWERT", 'N', "VAR");
    add("FENSTER", 'U', "");
    add("ZAEHLER", 'N', "");
    EXPECT_EQ(MainObjItems(ws), (std::vector<std::string>{"", "T1", "ZAEHLER"}));
    EXPECT_EQ(MainObjItems(Workspace{}), (std::vector<std::string>{""}));
}

namespace {

class OrderTest : public ::testing::Test {
protected:
    OrderTest() {
        for (const char* n : {"A", "B", "C", "D"}) ws.HistObjs.Add(std::make_unique<THistObj>(n));
    }
    std::string Order() {
        std::string s;
        for (const auto& p : ws.HistObjs) s += p->Name;
        return s;
    }

    Workspace ws;
    ScriptedPrompter prompter;
};

}  // namespace

// Deleting index 1 of ABCD leaves ACD with C selected. Deleting index 2 of ACD leaves AC and
// selects the new last item, index 1.
TEST_F(OrderTest, DeletingMovesTheSelection) {
    DeleteResult r = DeleteBtClick(ws, prompter, 1);
    EXPECT_TRUE(r.Deleted);
    EXPECT_EQ(r.Selected, 1);  // the item now at the same place
    EXPECT_EQ(Order(), "ACD");
    EXPECT_TRUE(ws.ReloadNeeded);
    r = DeleteBtClick(ws, prompter, 2);
    EXPECT_EQ(r.Selected, 1);  // the last one was deleted: the new last
    EXPECT_EQ(Order(), "AC");
    DeleteBtClick(ws, prompter, 0);
    r = DeleteBtClick(ws, prompter, 0);
    EXPECT_EQ(r.Selected, -1);  // the only one: no selection
    EXPECT_TRUE(ws.HistObjs.Empty());
    EXPECT_TRUE(prompter.Messages.empty());
}

TEST_F(OrderTest, DeletingWithoutSelectionOnlyTellsTheUser) {
    // -1 means nothing is selected: the list stays as it was, no reload is marked and an error
    // message is shown.
    DeleteResult r = DeleteBtClick(ws, prompter, -1);
    EXPECT_FALSE(r.Deleted);
    EXPECT_EQ(Order(), "ABCD");
    EXPECT_FALSE(ws.ReloadNeeded);
    ASSERT_EQ(prompter.Messages.size(), 1u);
    EXPECT_EQ(prompter.Messages[0].Type, MsgType::Error);
    EXPECT_EQ(prompter.Messages[0].Text, MsgTable(1));
}

TEST_F(OrderTest, TheEditedObjectIsLetGoWhenItIsDeleted) {
    // The edited row is held by pointer: C at index 2 moves to index 1 when A is deleted, and is
    // let go when C itself is deleted.
    ws.CurHistObj = ws.HistObjs.At(2);
    DeleteBtClick(ws, prompter, 0);
    EXPECT_EQ(ws.CurHistObj, ws.HistObjs.At(1));  // another one: still edited
    DeleteBtClick(ws, prompter, 1);
    EXPECT_EQ(ws.CurHistObj, nullptr);
}

TEST_F(OrderTest, ClearingTheViewLetsGoOfTheEditedObject) {
    ws.CurHistObj = ws.HistObjs.At(0);
    ClearView(ws);
    EXPECT_EQ(ws.CurHistObj, nullptr);
}

TEST_F(OrderTest, MovingUpAndDown) {
    // Each move returns the item's new index: C at index 2 moves up to 1.
    EXPECT_EQ(MoveUpBtClick(ws, 2), 1);
    EXPECT_EQ(Order(), "ACBD");
    EXPECT_EQ(MoveDownBtClick(ws, 1), 2);
    EXPECT_EQ(Order(), "ABCD");
    EXPECT_EQ(MoveDownBtClick(ws, 2), 3);
    EXPECT_EQ(Order(), "ABDC");

    // At the ends, or with nothing selected: no change, but a reload all the same.
    for (auto step : {+[](Workspace& w) { return MoveUpBtClick(w, 0); },
                      +[](Workspace& w) { return MoveDownBtClick(w, 3); },
                      +[](Workspace& w) { return MoveUpBtClick(w, -1); },
                      +[](Workspace& w) { return MoveDownBtClick(w, -1); }}) {
        // Reset each round so that each step is shown to set the flag itself.
        ws.ReloadNeeded = false;
        EXPECT_EQ(step(ws), -1);
        EXPECT_EQ(Order(), "ABDC");
        EXPECT_TRUE(ws.ReloadNeeded);
    }
}

// Row 2 dragged from index 0 gives 1, because taking out the item above moves every later row up
// by one. A row past the end (5 in a list of 5) gives the last index, 4.
TEST(ViewComposition, DropTargets) {
    const struct {
        int Row, Selected, Expected;
    } cases[] = {
        {0, 2, 0},               // onto the first row
        {2, 0, 1},               // row 2 counts as 1 when dragged from above
        {2, 3, 2},               // row 2 from below
        {1, 1, 1},               // onto its own row: stays
        {5, 1, 4},               // below the last: the end
        {5, 4, 4}, {-1, 2, -1},  // above the list: no move
    };
    for (const auto& c : cases)
        EXPECT_EQ(DropTarget(c.Row, c.Selected, 5), c.Expected) << c.Row << " from " << c.Selected;
    EXPECT_EQ(DropTarget(2, -1, 5), -1);  // nothing dragged
}

TEST_F(OrderTest, DroppingMovesWithoutAFlag) {
    // A at index 0 dropped on row 4 lands at 3 by the from-above rule, and then goes back from
    // index 3 to row 0.
    EXPECT_EQ(HistObjBoxDragDrop(ws, 0, 4), 3);
    EXPECT_EQ(Order(), "BCDA");
    EXPECT_EQ(HistObjBoxDragDrop(ws, 3, 0), 0);
    EXPECT_EQ(Order(), "ABCD");
    EXPECT_FALSE(ws.ReloadNeeded);
}
