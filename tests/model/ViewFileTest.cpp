/*
 * Tests how the view file is written and read back. SaveViewFile writes the workspace's project
 * and history paths, its fonts and each history object as keyed lines. LoadViewFile reads that
 * text back into a Workspace and calls out through ViewFileHooks. The fixture replaces each hook
 * with a recorder: text width is a fixed 6 pixels a character, every font measured and project
 * path read is kept, and view-loaded calls are counted, so each test can check which hooks fired.
 * Load writes the given text to one temporary file and reads it.
 */
#include <gtest/gtest.h>

#include "model/ViewFile.h"
#include "platform/Convert.h"
#include "support/TempDir.h"

using namespace chartlog;
using chartlog::test::ReadFile;
using chartlog::test::TempDir;
using chartlog::test::WriteFile;

namespace {

class ViewFileTest : public ::testing::Test {
protected:
    // The hooks are set here, before any test body runs, so every load in every test reports into
    // the recorders below.
    ViewFileTest() {
        // Fixed metrics: 6 pixels a character, whatever the font.
        hooks.TextWidth = [this](const TFont& f, const std::string& t) {
            fontsMeasured.push_back(f);
            // Width is 6 per byte of the text, so a 28-character description measures 168 pixels.
            return static_cast<int>(t.size()) * 6;
        };
        hooks.ReadProject = [this](const std::string& p) { projectsRead.push_back(p); };
        hooks.ViewLoaded = [this] { ++loaded; };
    }
    int Load(const std::string& content) {
        WriteFile(dir.File("v.hsv"), content);
        // Every call writes the same file name, so each Load replaces the text of the one before;
        // the result is LoadViewFile's return value, which these tests expect to be 1 on success.
        return LoadViewFile(ws, dir.File("v.hsv"), hooks);
    }
    THistObj& Add(const char* name) {
        ws.HistObjs.Add(std::make_unique<THistObj>(name));
        return ws.HistObjs[ws.HistObjs.Count() - 1];
    }

    TempDir dir;
    Workspace ws;
    ViewFileHooks hooks;
    std::vector<TFont> fontsMeasured;
    std::vector<std::string> projectsRead;
    int loaded = 0;
};

}  // namespace

TEST_F(ViewFileTest, WritesTheFormatAndReadsItBack) {
    ws.SPGFileEd = "C:\\Daten\\haus.SPG";
    ws.HistFileEd = "C:\\Daten\\history.hst";
    ws.DesFont = {"Arial", 10, fsBold | fsItalic, 255};
    ws.SkalaFont = {"Courier New", 7, fsUnderline, clWindowText};
    THistObj& a = Add("TEMP AUSSEN");
    a.Descr =
        "Au\xDF"
        "entemperatur";
    a.Kind = ObjKind::Numeric;
    a.DrawType = DrawStyle::Linear;
    a.Decimals = 1;
    a.SkalaUnit = 5;
    a.MinVal = -10;
    a.MaxVal = 35.5;
    a.CurMinVal = -10;
    a.CurMaxVal = 30;
    a.Color = 16711680;
    a.Colors = "255;65280;";
    a.States = "aus;ein;";
    a.Allv = 6;
    a.Bi = 1;
    a.ShowOption = 2;
    a.Height = 40;
    a.PenWidth = 1;
    a.SkalaFontSize = 7;
    THistObj& b = Add("VENTIL");
    b.MainObj = "TEMP AUSSEN";
    b.DataClass = 1200;
    ws.ViewChanged = ws.ReloadNeeded = true;
    ASSERT_TRUE(SaveViewFile(ws, dir.File("v.hsv")));
    EXPECT_FALSE(ws.ViewChanged);
    EXPECT_FALSE(ws.ReloadNeeded);
    const std::string text = ReadFile(dir.File("v.hsv"));
    // Lines end in CRLF and the project path comes first. The row label font's style set fsBold |
    // fsItalic is written as MFT=3.
    EXPECT_TRUE(text.starts_with("@SPG=C:\\Daten\\haus.SPG\r\nMFN=Arial\r\nMFS=10\r\nMFT=3\r\n"));
    EXPECT_NE(text.find("SFC=-16777208\r\n"), std::string::npos);
    // MaxVal is written with six decimals, so 35.5 becomes 35.500000.
    EXPECT_NE(text.find("\r\nMA=35.500000\r\n"), std::string::npos);
    // An object with only MainObj and DataClass set still writes its empty DES and T keys, and A
    // is written as a single space.
    EXPECT_NE(text.find("@OBJ=VENTIL\r\nDES=\r\nT=\r\nA= \r\nD=1200\r\n"), std::string::npos);
    EXPECT_TRUE(text.ends_with("MO=TEMP AUSSEN\r\n@E\r\n@HIST=C:\\Daten\\history.hst\r\n"));

    // The workspace starts fresh but holds a placeholder object, so the count check below shows
    // that loading replaces the list rather than appending to it.
    Workspace saved = std::move(ws);
    ws = Workspace();
    Add("WIRD ERSETZT");
    // Loading reads the project named by @SPG once, through the ReadProject hook.
    ASSERT_EQ(LoadViewFile(ws, dir.File("v.hsv"), hooks), 1);
    EXPECT_EQ(projectsRead, std::vector<std::string>{"C:\\Daten\\haus.SPG"});
    EXPECT_EQ(ws.SPGFileEd, saved.SPGFileEd);
    EXPECT_EQ(ws.HistFileEd, saved.HistFileEd);
    EXPECT_EQ(ws.DesFont, saved.DesFont);
    EXPECT_EQ(ws.SkalaFont, saved.SkalaFont);
    ASSERT_EQ(ws.HistObjs.Count(), 2);
    const THistObj& r = ws.HistObjs[0];
    EXPECT_EQ(r.Descr, a.Descr);
    EXPECT_EQ(r.DrawType, DrawStyle::Linear);
    EXPECT_EQ(r.MaxVal, 35.5);
    EXPECT_EQ(r.Colors, a.Colors);
    EXPECT_EQ(r.States, a.States);
    EXPECT_EQ(r.Allv, 6);
    EXPECT_EQ(r.ShowOption, 2);
    EXPECT_EQ(r.Height, 40);
    // Blank when saved: the rule fills it.
    EXPECT_EQ(ws.HistObjs[1].DrawType, DrawStyle::BlockBelow);
    EXPECT_EQ(ws.HistObjs[1].MainObj, "TEMP AUSSEN");
    EXPECT_EQ(loaded, 1);
    // The label column is measured in the row label font once it is read.
    ASSERT_FALSE(fontsMeasured.empty());
    EXPECT_EQ(fontsMeasured[0].Name, "Arial");
    EXPECT_EQ(fontsMeasured[0].Size, 10);
}

// Each case gives Kind, DataClass and ValueClass and the expected draw letter. For example, 'N'
// with DataClass 1200 gives 'u', and 'N' with ValueClass 180 gives 'r'. A blank Kind with that
// same ValueClass gives 'x', so ValueClass alone does not decide the style.
TEST_F(ViewFileTest, DrawTypeRule) {
    const struct {
        char Kind;
        int DataClass, ValueClass;
        char Expected;
    } cases[] = {
        {'N', 1200, 0, 'u'}, {'U', 1300, 0, 'o'}, {'N', 10010, 0, 'r'}, {'N', 0, 180, 'r'},
        {'N', 0, 51, 'l'},   {'U', 0, 0, 'x'},    {' ', 0, 180, 'x'},
    };
    for (const auto& c : cases) {
        THistObj o("X");
        o.Kind = ObjKind{c.Kind};
        o.DataClass = c.DataClass;
        o.ValueClass = c.ValueClass;
        ApplyDrawTypeRule(o);
        EXPECT_EQ(Letter(o.DrawType), c.Expected)
            << c.Kind << " " << c.DataClass << " " << c.ValueClass;
    }
    // A DrawType that is already set, here Bars, is kept: the rule only fills a blank one.
    THistObj o("X");
    o.DrawType = DrawStyle::Bars;
    ApplyDrawTypeRule(o);
    EXPECT_EQ(o.DrawType, DrawStyle::Bars);
}

// MA=viel becomes 0 instead of failing. AV truncates toward zero (7.9 to 7, -7.9 to -7). MFN
// inside a block is ignored. SF=b selects Bars, and the X after @HIST is skipped.
TEST_F(ViewFileTest, ReadingRules) {
    ASSERT_EQ(Load("@OBJ=A\nMI=12.500000\nMA=viel\nAV=7.9\nMFN=Innen\nD=5\n@E\n"
                   "MFN=Aussen\nDES=ausserhalb\n"
                   "@OBJ=a\nAV=-7.9\nSF=b\nV=1\n"
                   "@OBJ=\nDES=bleibt leer\n"
                   "@HIST=h.hst\nX\n"),
              1);
    ASSERT_EQ(ws.HistObjs.Count(), 3);
    EXPECT_EQ(ws.HistObjs[0].MinVal, 12.5);  // "." read under a decimal comma
    EXPECT_EQ(ws.HistObjs[0].MaxVal, 0.0);
    EXPECT_EQ(ws.HistObjs[0].Allv, 7);
    EXPECT_EQ(ws.HistObjs[0].DataClass, 5);
    EXPECT_EQ(ws.HistObjs[1].Allv, -7);
    EXPECT_EQ(ws.HistObjs[1].DrawType, DrawStyle::Bars);
    EXPECT_EQ(ws.HistObjs[2].Name, "");
    EXPECT_EQ(ws.HistObjs[2].Descr, "");   // "@OBJ=" alone opens no block
    EXPECT_EQ(ws.DesFont.Name, "Aussen");  // font keys count only outside blocks
    EXPECT_EQ(ws.HistFileEd, "h.hst");
    EXPECT_TRUE(ws.HistFile.empty());  // the history in use does not change
}

// Reading stops at the bad integer in B's block. The old list is already gone and A and B are in
// it, C is never read, and ViewLoaded is not called.
TEST_F(ViewFileTest, ABadIntegerStopsTheReading) {
    Add("ALT");
    try {
        Load("@OBJ=A\n@OBJ=B\nD=12x\n@OBJ=C\n");
        FAIL();
    } catch (const ConvertError& e) {
        EXPECT_STREQ(e.what(), "'12x' ist kein gültiger Integerwert");
    }
    ASSERT_EQ(ws.HistObjs.Count(), 2);
    EXPECT_EQ(loaded, 0);
    // An empty SF value also throws rather than counting as blank.
    EXPECT_THROW(Load("@OBJ=A\nSF=\n"), ConvertError);
}

TEST_F(ViewFileTest, MissingFileChangesNothing) {
    Add("BLEIBT");
    // A missing file returns kCannotOpen and leaves the object list as it was.
    EXPECT_EQ(LoadViewFile(ws, dir.File("none.hsv"), hooks), kCannotOpen);
    EXPECT_EQ(ws.HistObjs.Count(), 1);
}

TEST_F(ViewFileTest, EmptyViewAndTheLabelColumn) {
    ASSERT_TRUE(SaveViewFile(ws, dir.File("leer.hsv")));
    // An empty workspace still writes the @E line and an @HIST key with no path.
    EXPECT_TRUE(ReadFile(dir.File("leer.hsv")).ends_with("@E\r\n@HIST=\r\n"));
    ws.TimeAxisLeft = 84;
    Load("@OBJ=A\nDES=kurz\n@OBJ=B\nDES=eine sehr lange Beschreibung\n");  // 28 chars
    // The label column grows to the widest description plus 10 pixels: 28 × 6 + 10 = 178.
    EXPECT_EQ(ws.TimeAxisLeft, 28 * 6 + 10);
    Load("@OBJ=A\nDES=kurz\n");
    EXPECT_EQ(ws.TimeAxisLeft, 28 * 6 + 10);  // reading never narrows it
}

TEST_F(ViewFileTest, AFailedSaveLeavesFileAndFlags) {
    WriteFile(dir.File("v.hsv"), "alt");
    ws.ViewChanged = ws.ReloadNeeded = true;
    // The folder does not exist, so the save fails. Both flags stay set and the existing v.hsv
    // keeps its old content.
    EXPECT_FALSE(SaveViewFile(ws, dir.File("fehlt/v.hsv")));
    EXPECT_TRUE(ws.ViewChanged);
    EXPECT_TRUE(ws.ReloadNeeded);
    EXPECT_EQ(ReadFile(dir.File("v.hsv")), "alt");
}

// The file holds its paths in Windows-1252, the program in UTF-8: "ä" and
// "€" must come in as UTF-8 and go out as the one byte each the control
// program's files use.
TEST_F(ViewFileTest, PathsAreWindows1252InTheFile) {
    ASSERT_EQ(Load("@SPG=C:\\H\xE4user\\haus.SPG\r\n@E\r\n@HIST=C:\\H\xE4user\\\x80.hst\r\n"), 1);
    EXPECT_EQ(ws.SPGFileEd, "C:\\Häuser\\haus.SPG");
    EXPECT_EQ(ws.HistFileEd, "C:\\Häuser\\€.hst");
    EXPECT_EQ(projectsRead, std::vector<std::string>{"C:\\Häuser\\haus.SPG"});

    // Saving turns the UTF-8 paths back into their single Windows-1252 bytes.
    ASSERT_TRUE(SaveViewFile(ws, dir.File("neu.hsv")));
    const std::string text = ReadFile(dir.File("neu.hsv"));
    EXPECT_TRUE(text.starts_with("@SPG=C:\\H\xE4user\\haus.SPG\r\n")) << text;
    EXPECT_TRUE(text.ends_with("@HIST=C:\\H\xE4user\\\x80.hst\r\n")) << text;
}

// A path the file cannot hold was written with "?" in its place, so the
// view named another file once read back. It is refused instead: nothing
// written, the old file and the flags as they were, and the path named.
TEST_F(ViewFileTest, APathWithoutAWindows1252FormIsNotSaved) {
    const struct {
        const char* Spg;
        const char* Hist;
        const char* Unstorable;
    } cases[] = {
        {"/daten/Dvořák/haus.SPG", "/daten/h.hst", "/daten/Dvořák/haus.SPG"},
        {"/daten/haus.SPG", "/daten/日本/h.hst", "/daten/日本/h.hst"},
    };
    for (const auto& c : cases) {
        WriteFile(dir.File("v.hsv"), "alt");
        ws.SPGFileEd = c.Spg;
        ws.HistFileEd = c.Hist;
        ws.ViewChanged = ws.ReloadNeeded = true;
        // SaveViewFile's result reports both whether the save happened and which path could not be
        // stored; in the first case that is the project path, in the second the history path.
        const ViewSaveResult saved = SaveViewFile(ws, dir.File("v.hsv"));
        EXPECT_FALSE(saved.Saved) << c.Unstorable;
        EXPECT_EQ(saved.Unstorable, c.Unstorable);
        EXPECT_EQ(ReadFile(dir.File("v.hsv")), "alt");
        EXPECT_TRUE(ws.ViewChanged);
        EXPECT_TRUE(ws.ReloadNeeded);
    }
}
