// The generated demo and benchmark files must read back through the real
// readers as what the generator meant to write: a demo that silently lost
// its scrambled objects, a draw type or its clock change would go unnoticed
// until someone opened it.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "demogen/Demo.h"
#include "demogen/Generator.h"
#include "model/FieldOf.h"
#include "model/HistoryReader.h"
#include "model/ProjectReader.h"
#include "model/ViewFile.h"
#include "platform/Ansi.h"
#include "platform/Convert.h"
#include "support/Installation.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

using namespace chartlog;
using namespace chartlog::test;

namespace {

// A fixed "now" so that the 90 days span the autumn clock change (25.10.2026).
const TDateTime kNow = EncodeDateTime(2026, 12, 12, 14, 30, 15);

// The demo is written once for the whole suite into a shared directory; each test gets a fresh
// workspace and prompter but reads the same files.
class GeneratorTest : public ::testing::Test {
protected:
    // Writing with the fixed kNow makes every test see the same 90 days, including the clock
    // change.
    static void SetUpTestSuite() {
        dir_ = new TempDir;
        gen::WriteDemo(dir_->Path().string(), kNow);
    }
    // Frees the directory object made in SetUpTestSuite and resets the pointer to null.
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    static std::string File(const char* name) { return dir_->File(name); }

    // Loads the demo view (and the project it names) and its history.
    void LoadDemo() { LoadInstallation(ws, prompter, File("Demo.HSV")); }

    static TempDir* dir_;
    Workspace ws;
    ScriptedPrompter prompter;
};

TempDir* GeneratorTest::dir_ = nullptr;

// Joins each object's fields with '|' in a fixed order, HistEnabled as "H" or "-", so two lists
// compare in one EXPECT_EQ and a failure shows the object and field that differ.
std::vector<std::string> Describe(const ObjectList<TObj>& list) {
    std::vector<std::string> out;
    for (const auto& o : list)
        out.push_back(o->Name + "|" + o->Descr + "|" + o->TypeText + "|" + o->States + "|" +
                      Letter(o->Kind) + "|" + std::to_string(o->DataClass) + "|" +
                      std::to_string(o->ValueClass) + "|" + std::to_string(o->Decimals) + "|" +
                      std::to_string(o->MinVal) + "|" + std::to_string(o->MaxVal) + "|" +
                      std::to_string(o->Allv) + "|" + std::to_string(o->Bi) + "|" +
                      (o->HistEnabled ? "H" : "-"));
    return out;
}

}  // namespace

// The expected list is the generator's own objects passed through ObjectsAsRead, that is, what the
// project reader should give for Demo.SPG.
TEST_F(GeneratorTest, DemoProjectReadsAsGeneratedAndScrambledReadsTheSame) {
    ASSERT_EQ(ReadProjectFile(ws, File("Demo.SPG"), prompter), 1);
    EXPECT_TRUE(prompter.Messages.empty());
    ObjectList<TObj> expected(true);
    for (const TObj& o : gen::ObjectsAsRead(gen::DemoObjects()))
        expected.Add(std::make_unique<TObj>(o));
    EXPECT_EQ(Describe(ws.Objects), Describe(expected));
    EXPECT_GE(ws.Objects.Count(), 35);

    std::set<std::string> kinds;
    bool noHistory = false;
    for (const auto& o : ws.Objects) {
        // Keys join the kind letter, DataClass, "/" and ValueClass, for example N, 1200 and 0 give
        // "N1200/0".
        kinds.insert(std::string(1, Letter(o->Kind)) + std::to_string(o->DataClass) + "/" +
                     std::to_string(o->ValueClass));
        noHistory = noHistory || !o->HistEnabled;
        // None of the read objects may be a system variable, message or scene.
        EXPECT_TRUE(o->Kind != ObjKind::SystemVariable && o->Kind != ObjKind::Message &&
                    o->Kind != ObjKind::Scene)
            << o->Name;
    }
    // At least one demo object must have history switched off.
    EXPECT_TRUE(noHistory);
    for (const char* k : {"N10010/51", "N1200/0", "N1300/0", "U1300/0", "N0/180", "U0/0", "W0/0"})
        EXPECT_TRUE(kinds.count(k)) << k;
    const TObj& ist = ws.Objects[ws.Objects.IndexOf("THERMOSTAT WOHNZIMMER.ISTWERT")];
    EXPECT_EQ(ist.TypeText, "VAR");
    EXPECT_EQ(ist.MaxVal, 30.0);
    EXPECT_EQ(ws.Objects[ws.Objects.IndexOf("FENSTER BAD")].States, "zu;gekippt;offen;");

    // The marker carries the key in its second-to-last character, so the
    // fallback offset reads the file as well as the reader's key search.
    const std::string scrambled = ReadFile(File("Demo_scrambled.SPG"));
    // The scrambled file must not show a single plain "@Object" header.
    EXPECT_EQ(scrambled.find("@Object"), std::string::npos);
    const size_t marker = scrambled.find("@KTV317");
    ASSERT_NE(marker, std::string::npos);
    // markerEnd is the "\r\n" ending the marker's line, so markerEnd - 2 is that line's
    // second-to-last character.
    const size_t markerEnd = scrambled.find("\r\n", marker);
    EXPECT_EQ((static_cast<unsigned char>(scrambled[markerEnd - 2]) - kDefaultScrambleOffset) % 256,
              gen::kDemoScrambleKey);
    Workspace other;
    ASSERT_EQ(ReadProjectFile(other, File("Demo_scrambled.SPG"), prompter), 1);
    // The scrambled project must give exactly the objects of the plain one.
    EXPECT_EQ(Describe(other.Objects), Describe(ws.Objects));
}

// LoadDemo also reads the project and history the view names, so the project's objects are there
// to check against.
TEST_F(GeneratorTest, DemoViewShowsEveryDrawType) {
    const std::string text = ReadFile(File("Demo.HSV"));
    // The view file is written with CRLF line ends, which the block search below relies on.
    EXPECT_NE(text.find("\r\n"), std::string::npos);
    LoadDemo();
    EXPECT_EQ(ws.SPGFileEd, File("Demo.SPG"));
    EXPECT_EQ(ws.HistFileEd, File("history.hst"));
    ASSERT_GE(ws.HistObjs.IndexOf("THERMOSTAT WOHNZIMMER.ISTWERT"), 0);

    // Rows saved without a draw type get one from the rule when read.
    int blank = 0;
    // Each "@OBJ=" block is taken up to its "\r\nV=" line and counted when it holds no "\r\nSF=".
    for (size_t at = text.find("@OBJ="); at != std::string::npos; at = text.find("@OBJ=", at + 1)) {
        const size_t end = text.find("\r\nV=", at);
        if (text.substr(at, end - at).find("\r\nSF=") == std::string::npos) ++blank;
    }
    // At least two rows depend on the draw-type rule.
    EXPECT_GE(blank, 2);

    std::set<char> drawTypes;
    bool partner = false;
    for (const auto& h : ws.HistObjs) {
        drawTypes.insert(Letter(h->DrawType));
        EXPECT_GE(ws.Objects.IndexOf(h->Name), 0) << h->Name;
        // partner is overwritten by every row that has a MainObj, so the last such row decides it.
        if (!h->MainObj.empty()) partner = ws.HistObjs.IndexOf(h->MainObj) >= 0;
        // Multi-state bars take their colours per state.
        if ((h->DrawType == DrawStyle::Bars || h->DrawType == DrawStyle::Fallback) &&
            h->MaxVal > 2) {
            EXPECT_FALSE(h->Colors.empty()) << h->Name;
        }
    }
    // Exactly these six draw-type letters, no more and no fewer.
    EXPECT_EQ(drawTypes, (std::set<char>{'l', 'r', 'u', 'o', 'b', 'x'}));
    EXPECT_TRUE(partner);
}

TEST_F(GeneratorTest, DemoHistoryEndsNowAndRepeatsTheAutumnHour) {
    LoadDemo();
    EXPECT_TRUE(prompter.Messages.empty());
    ASSERT_GT(ws.HistCount, 10000);

    std::vector<int> perRow(static_cast<size_t>(ws.HistObjs.Count()));
    int falls = 0;
    for (int i = 0; i < ws.HistCount; ++i) {
        const THistEntry& e = ws.Table[static_cast<size_t>(i)];
        // ObjIdx is a row index into HistObjs; each row is counted to prove that every row
        // received data.
        ++perRow[static_cast<size_t>(e.ObjIdx)];
        const THistObj& h = ws.HistObjs[e.ObjIdx];
        // Values of non-numeric rows must lie in [0, MaxVal).
        if (h.Kind != ObjKind::Numeric) {
            EXPECT_GE(e.Value, 0) << h.Name;
            EXPECT_LT(e.Value, h.MaxVal) << h.Name;
        }
        // Any time below its predecessor counts as a fall and must lie within an hour of
        // 25.10.2026 02:00.
        if (i > 0 && e.Time < ws.Table[static_cast<size_t>(i - 1)].Time) {
            ++falls;
            EXPECT_NEAR(e.Time, EncodeDateTime(2026, 10, 25, 2, 0, 0), 1.0 / 24);
        }
    }
    EXPECT_EQ(falls, 1);
    EXPECT_FALSE(ws.TimesRising);
    for (size_t r = 0; r < perRow.size(); ++r)
        EXPECT_GT(perRow[r], 0) << ws.HistObjs[static_cast<int>(r)].Name;
    // TDateTime counts days, so 0.5 / 86400 is half a second: the last entry is written at kNow.
    EXPECT_NEAR(ws.Table[static_cast<size_t>(ws.HistCount - 1)].Time, kNow, 0.5 / 86400);
    // The first entry lies 90 days before kNow, within an hour and a minute (1/24 + 1/1440 days).
    EXPECT_NEAR(ws.Table[0].Time, kNow - 90, 1.0 / 24 + 1.0 / 1440);
}

// The benchmark history is large enough (about 14 MB) that the reader splits
// it into several chunks; the table must be what reading it line by line
// from the top gives.
TEST(GeneratorBenchTest, BenchHistoryReadsBackLineByLine) {
    // 300000 lines over 200 project objects, 50 of them in the view.
    constexpr long long kLines = 300000;
    TempDir dir;
    std::string history;
    gen::BenchSet set = gen::WriteBenchFiles(dir.Path().string(), kLines, 200, 50, history);
    EXPECT_EQ(set.ObjectNames.size(), 200u);

    Workspace ws;
    ScriptedPrompter prompter;
    ViewFileHooks hooks;
    // A zero text width avoids measuring fonts; ReadProject reads the named project into the same
    // workspace.
    hooks.TextWidth = [](const TFont&, const std::string&) { return 0; };
    hooks.ReadProject = [&](const std::string& p) { ReadProjectFile(ws, p, prompter); };
    ASSERT_EQ(LoadViewFile(ws, set.ViewFile, hooks), 1);
    EXPECT_EQ(ws.Objects.Count(), 200);
    EXPECT_EQ(ws.HistObjs.Count(), 50);
    EXPECT_EQ(ws.HistFileEd, history);
    std::set<char> drawTypes;
    for (const auto& h : ws.HistObjs) drawTypes.insert(Letter(h->DrawType));
    EXPECT_EQ(drawTypes, (std::set<char>{'l', 'r', 'u', 'o', 'b', 'x'}));

    ws.HistFile = history;
    LoadHistory(ws, prompter);
    EXPECT_TRUE(prompter.Messages.empty());
    const std::string text = ReadFile(history);
    // 12 << 20 bytes is 12 MiB; the file must be larger.
    EXPECT_GT(text.size(), 12u << 20);
    EXPECT_EQ(text.substr(0, 20), "01.09.2026 00:00:00;");
    // Searching back from size - 2 skips the final line break and finds the one before the last
    // line.
    EXPECT_EQ(text.substr(text.rfind('\n', text.size() - 2) + 1, 20), "31.12.2026 23:59:59;");

    // Walking from the last row down leaves the lowest index in the map when two rows share an
    // upper-cased name.
    std::map<std::string, int> viewIndex;
    for (int i = ws.HistObjs.Count() - 1; i >= 0; --i)
        viewIndex[AnsiUpperCase(ws.HistObjs[i].Name)] = i;
    long long lines = 0;
    int stored = 0, falls = 0;
    TDateTime before = 0;
    // Each line is cut at its '\r', so this walk expects CRLF line ends.
    for (size_t at = 0; at < text.size(); at = text.find('\n', at) + 1, ++lines) {
        const std::string line = text.substr(at, text.find('\r', at) - at);
        const TDateTime t = StrToDateTime(FieldOf(line, 1, ';'), ws.FmtSettings);
        falls += t < before;
        before = t;
        auto it = viewIndex.find(AnsiUpperCase(FieldOf(line, 2, ';')));
        // Lines naming no view row are skipped and do not advance stored.
        if (it == viewIndex.end()) continue;
        const std::string_view f4 = FieldOf(line, 4, ';');
        // A non-empty field 4 is a state in parentheses, "(2)" giving 2; otherwise field 3 is read
        // with the workspace's format settings.
        const double v = f4.empty() ? ReadFloat(FieldOf(line, 3, ';'), ws.FmtSettings)
                                    : StrToInt(f4.substr(1, f4.size() - 2));
        // Checked before indexing, so extra reference lines fail instead of reading past the
        // table.
        ASSERT_LT(stored, ws.HistCount) << line;
        const THistEntry& e = ws.Table[static_cast<size_t>(stored++)];
        ASSERT_NEAR(e.Time, t, 1e-9) << line;
        ASSERT_EQ(e.ObjIdx, it->second) << line;
        ASSERT_EQ(e.Value, v) << line;
    }
    EXPECT_EQ(lines, kLines);
    EXPECT_EQ(stored, ws.HistCount);
    // More than an eighth of the lines must name a view row, or the comparison would prove little.
    EXPECT_GT(stored, kLines / 8);
    // The file repeats the hour of the autumn clock change.
    EXPECT_EQ(falls, 1);
    EXPECT_FALSE(ws.TimesRising);
}
