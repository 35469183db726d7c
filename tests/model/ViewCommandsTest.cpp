#include <gtest/gtest.h>

#include <filesystem>

#include "model/ExportCommands.h"
#include "model/LayoutFonts.h"
#include "model/Texts.h"
#include "model/ViewCommands.h"
#include "platform/Files.h"
#include "support/DialogPrompter.h"
#include "support/TempDir.h"

using namespace chartlog;
using chartlog::test::DialogPrompter;
using chartlog::test::ReadFile;
using chartlog::test::TempDir;
using chartlog::test::WriteFile;

namespace {

const char* const kCancel = "\x01";

// A workspace with a saved view "Alt" of two objects in a data folder.
class ViewCommandsTest : public ::testing::Test {
protected:
    ViewCommandsTest() {
        ws.DataDir = IncludeTrailingPathDelimiter(dir.Path().string());
        ws.ViewName = "Alt.HSV";
        ws.ViewFile = dir.File("Alt.HSV");
        ws.SPGFileEd = dir.File("Haus.SPG");
        AddView("A");
        AddView("B");
        EXPECT_TRUE(SaveViewFile(ws, ws.ViewFile));
        hooks.ReadProject = [this](const std::string& p) { projectsRead.push_back(p); };
    }
    void AddView(const char* name) { ws.HistObjs.Add(std::make_unique<THistObj>(name)); }
    ReloadFn Reload() {
        return [this](bool fetch) { reloads.push_back(fetch); };
    }
    ReadProjectFn ReadProject() {
        return [this](const std::string& p) { projectsRead.push_back(p); };
    }
    struct Flags {
        bool ViewChanged, ReloadNeeded, FileChoice, RedrawNeeded;
        bool operator==(const Flags&) const = default;
    };
    Flags FlagsNow() const {
        return {ws.ViewChanged, ws.ReloadNeeded, ws.FileChoice, ws.RedrawNeeded};
    }

    TempDir dir;
    Workspace ws;
    DialogPrompter prompter;
    ViewFileHooks hooks;
    std::vector<std::string> projectsRead;
    std::vector<bool> reloads;
};

// --- New view -----------------------------------------------------------

struct NewViewCase {
    const char* Label;
    const char* Answer;  // kCancel: "Abbrechen"
    bool EmptyDataDir;
    const char* ViewName;
    const char* ViewFileName;  // joined to the data folder; nullptr: no file
};

class NewViewTest : public ViewCommandsTest, public ::testing::WithParamInterface<NewViewCase> {};

TEST_P(NewViewTest, EmptiesTheViewAndNamesIt) {
    const NewViewCase& c = GetParam();
    if (c.EmptyDataDir) ws.DataDir.clear();
    prompter.InputAnswers.push_back(c.Answer);
    const Flags before = FlagsNow();

    NewChartlogMpClick(ws, prompter);

    EXPECT_TRUE(ws.HistObjs.Empty());
    EXPECT_EQ(ws.ViewName, c.ViewName);
    if (!c.ViewFileName)
        EXPECT_EQ(ws.ViewFile, "");
    else if (c.EmptyDataDir)
        EXPECT_EQ(ws.ViewFile, c.ViewFileName);
    else
        EXPECT_EQ(ws.ViewFile, dir.File(c.ViewFileName));
    EXPECT_EQ(FlagsNow(), before);
    EXPECT_EQ(ws.SPGFileEd, dir.File("Haus.SPG"));
    ASSERT_EQ(prompter.Opens.size(), 1u);
    EXPECT_EQ(prompter.Opens[0].What, "Eingabe|Neue Histroryansicht:");
    EXPECT_EQ(prompter.Opens[0].Proposal, "AnsichtXX");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NewViewTest,
    ::testing::Values(NewViewCase{"Cancelled", kCancel, false, "AnsichtXX", "AnsichtXX"},
                      NewViewCase{"Typed", "Keller", false, "Keller", "Keller"},
                      // A name is a file name: kept as typed, also where
                      // Windows-1252 has no letter for it.
                      NewViewCase{"Umlaut", "Küche", false, "Küche", "Küche"},
                      NewViewCase{"Beyond1252", "Dvořák", false, "Dvořák", "Dvořák"},
                      NewViewCase{"Erased", "", false, "", nullptr},
                      NewViewCase{"NoDataDir", kCancel, true, "AnsichtXX", "AnsichtXX"}),
    [](const auto& info) { return std::string(info.param.Label); });

TEST_F(ViewCommandsTest, SaveAfterNewWritesTheNamedFileWithoutExtension) {
    prompter.InputAnswers.push_back("Keller");
    NewChartlogMpClick(ws, prompter);
    AddView("C");

    ASSERT_TRUE(SaveMpClick(ws, prompter));

    EXPECT_NE(ReadFile(dir.File("Keller")).find("@OBJ=C\r\n"), std::string::npos);
    EXPECT_NE(ReadFile(dir.File("Alt.HSV")).find("@OBJ=A\r\n"), std::string::npos);
}

// Regression: an erased name used to leave the previous view's file in
// place, and "&Speichern" wrote the empty view over it.
TEST_F(ViewCommandsTest, SaveAfterNewWithErasedNameAsksAndKeepsThePreviousFile) {
    const std::string previous = ReadFile(ws.ViewFile);
    prompter.InputAnswers.push_back("");
    NewChartlogMpClick(ws, prompter);
    prompter.FileAnswers.push_back("");  // the save dialog is cancelled

    EXPECT_FALSE(SaveMpClick(ws, prompter));

    ASSERT_EQ(prompter.Opens.size(), 2u);
    EXPECT_EQ(prompter.Opens[1].Kind, "save");
    EXPECT_EQ(prompter.Opens[1].Proposal, dir.File("AnsichtXX"));
    EXPECT_EQ(ReadFile(dir.File("Alt.HSV")), previous);
}

// --- Save under a new name ----------------------------------------------

struct SaveAsCase {
    const char* Label;
    const char* ViewFile;  // "" or a name in the data folder
    const char* ViewName;
    bool EmptyDataDir;
    const char* Proposal;  // joined to the data folder unless it is empty
};

class SaveAsProposalTest : public ViewCommandsTest,
                           public ::testing::WithParamInterface<SaveAsCase> {};

TEST_P(SaveAsProposalTest, ProposesTheViewsFile) {
    const SaveAsCase& c = GetParam();
    ws.ViewFile = *c.ViewFile ? dir.File(c.ViewFile) : "";
    ws.ViewName = c.ViewName;
    if (c.EmptyDataDir) ws.DataDir.clear();
    prompter.FileAnswers.push_back("");

    EXPECT_FALSE(SaveAsMpClick(ws, prompter));

    ASSERT_EQ(prompter.Opens.size(), 1u);
    const auto& open = prompter.Opens[0];
    EXPECT_EQ(open.Kind, "save");
    EXPECT_EQ(open.What, "Historyansicht (*.HSV)|*.HSV");
    EXPECT_EQ(open.InitialDir, ws.DataDir);
    EXPECT_EQ(open.Proposal, c.EmptyDataDir ? std::string(c.Proposal) : dir.File(c.Proposal));
}

// Without a data folder the proposal is the bare name, so the dialog opens
// in its own folder rather than in the root of the file system.
INSTANTIATE_TEST_SUITE_P(Cases, SaveAsProposalTest,
                         ::testing::Values(SaveAsCase{"ViewFile", "Da.HSV", "Anders", false,
                                                      "Da.HSV"},
                                           SaveAsCase{"ViewName", "", "Keller", false, "Keller"},
                                           SaveAsCase{"Neither", "", "", false, "AnsichtXX"},
                                           SaveAsCase{"NothingAtAll", "", "", true, "AnsichtXX"}),
                         [](const auto& info) { return std::string(info.param.Label); });

TEST_F(ViewCommandsTest, SaveAsWritesTheChosenFileAndTakesItsName) {
    ws.ViewChanged = ws.ReloadNeeded = true;
    prompter.FileAnswers.push_back(dir.File("Neu.HSV"));

    ASSERT_TRUE(SaveAsMpClick(ws, prompter));

    EXPECT_EQ(ws.ViewFile, dir.File("Neu.HSV"));
    EXPECT_EQ(ws.ViewName, "Neu.HSV");
    EXPECT_FALSE(ws.ViewChanged);
    EXPECT_FALSE(ws.ReloadNeeded);
    EXPECT_NE(ReadFile(dir.File("Neu.HSV")).find("@OBJ=B\r\n"), std::string::npos);
}

// --- Open a view --------------------------------------------------------

TEST_F(ViewCommandsTest, OpenReadsTheViewAndReloadsWithoutFetch) {
    WriteFile(dir.File("Andere.HSV"), "@SPG=" + dir.File("Zwei.SPG") + "\r\n@OBJ=X\r\n@E\r\n");
    prompter.FileAnswers.push_back(dir.File("Andere.HSV"));

    ASSERT_TRUE(OpenChartlogMpClick(ws, prompter, hooks, Reload()));

    ASSERT_EQ(prompter.Opens.size(), 1u);
    EXPECT_EQ(prompter.Opens[0].What, "Historyansicht (*.HSV)|*.HSV");
    EXPECT_EQ(prompter.Opens[0].InitialDir, ws.DataDir);
    EXPECT_EQ(prompter.Opens[0].Proposal, dir.File("Alt.HSV"));
    EXPECT_EQ(ws.ViewFile, dir.File("Andere.HSV"));
    EXPECT_EQ(ws.ViewName, "Alt.HSV");  // unchanged by opening
    ASSERT_EQ(ws.HistObjs.Count(), 1);
    EXPECT_EQ(ws.HistObjs[0].Name, "X");
    EXPECT_EQ(projectsRead, std::vector<std::string>{dir.File("Zwei.SPG")});
    EXPECT_EQ(reloads, std::vector<bool>{false});

    // "Speichern &unter..." then proposes the opened file, not the name.
    prompter.FileAnswers.push_back("");
    SaveAsMpClick(ws, prompter);
    EXPECT_EQ(prompter.Opens.back().Proposal, dir.File("Andere.HSV"));
}

// A view opened from another folder than the data folder: opening, saving
// under a new name and exporting start in the view's folder; without a
// view file in the data folder.
TEST_F(ViewCommandsTest, FileDialogsStartInTheViewsFolder) {
    const std::string other = IncludeTrailingPathDelimiter(dir.File("woanders"));
    std::filesystem::create_directory(ToFsPath(other));
    ws.ViewFile = other + "Keller.HSV";
    ws.ViewName.clear();
    std::string path;
    prompter.FileAnswers = {"", "", ""};
    OpenChartlogMpClick(ws, prompter, hooks, Reload());
    SaveAsMpClick(ws, prompter);
    ChooseExportFile(ws, prompter, text::CsvFilter, ".csv", path);
    ASSERT_EQ(prompter.Opens.size(), 3u);
    for (const auto& o : prompter.Opens) EXPECT_EQ(o.InitialDir, other) << o.Kind;
    EXPECT_EQ(prompter.Opens[2].Proposal, other + "Chartlog.csv");

    ws.ViewFile.clear();
    EXPECT_EQ(ViewFolder(ws), ws.DataDir);
}

TEST_F(ViewCommandsTest, CancelledOpenChangesNothing) {
    prompter.FileAnswers.push_back("");

    EXPECT_FALSE(OpenChartlogMpClick(ws, prompter, hooks, Reload()));

    EXPECT_EQ(ws.ViewFile, dir.File("Alt.HSV"));
    EXPECT_EQ(ws.HistObjs.Count(), 2);
    EXPECT_TRUE(reloads.empty());
}

// --- Project file -------------------------------------------------------

struct ProjectCase {
    const char* Label;
    const char* Chosen;  // a name in the data folder
    bool ViewKept;
};

class ProjectChoiceTest : public ViewCommandsTest,
                          public ::testing::WithParamInterface<ProjectCase> {};

TEST_P(ProjectChoiceTest, ReadsTheProjectAndClearsTheViewOfAnother) {
    const ProjectCase& c = GetParam();
    prompter.FileAnswers.push_back(dir.File(c.Chosen));

    ASSERT_TRUE(LoadSPGSBClick(ws, prompter, ReadProject()));

    ASSERT_EQ(prompter.Opens.size(), 1u);
    EXPECT_EQ(prompter.Opens[0].What, "Projektdatei (*.SPG)|*.SPG");
    EXPECT_EQ(prompter.Opens[0].InitialDir, "");
    EXPECT_EQ(projectsRead, std::vector<std::string>{dir.File(c.Chosen)});
    EXPECT_EQ(ws.SPGFileEd, dir.File(c.Chosen));
    EXPECT_EQ(ws.HistObjs.Count(), c.ViewKept ? 2 : 0);
    EXPECT_EQ(FlagsNow(), (Flags{true, true, true, false}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ProjectChoiceTest,
                         ::testing::Values(ProjectCase{"Same", "Haus.SPG", true},
                                           ProjectCase{"Other", "Garten.SPG", false},
                                           ProjectCase{"OtherCase", "HAUS.SPG", false}),
                         [](const auto& info) { return std::string(info.param.Label); });

TEST_F(ViewCommandsTest, ProjectChoiceReadsTheFileWithTheProjectReader) {
    WriteFile(dir.File("Garten.SPG"), "@Object Pumpe\nOD=Pumpe Teich\nOK=N\n@Ende\n");
    prompter.FileAnswers.push_back(dir.File("Garten.SPG"));

    ASSERT_TRUE(LoadSPGSBClick(ws, prompter));

    ASSERT_EQ(ws.Objects.Count(), 1);
    EXPECT_EQ(ws.Objects[0].Name, "PUMPE");
}

// --- History file -------------------------------------------------------

TEST_F(ViewCommandsTest, HistoryChoiceTakesTheFileAndReloadsWithFetch) {
    ws.HistFileEd = ws.HistFile = dir.File("alt.hst");
    prompter.FileAnswers.push_back(dir.File("neu.hst"));

    ASSERT_TRUE(LoadHistSBClick(ws, prompter, Reload()));

    ASSERT_EQ(prompter.Opens.size(), 1u);
    EXPECT_EQ(prompter.Opens[0].What, "Historydatei (*.HST)|*.HST");
    EXPECT_EQ(prompter.Opens[0].InitialDir, "");
    EXPECT_EQ(ws.HistFileEd, dir.File("neu.hst"));
    EXPECT_EQ(ws.HistFile, dir.File("neu.hst"));
    EXPECT_EQ(reloads, std::vector<bool>{true});
    EXPECT_EQ(ws.HistObjs.Count(), 2);
    EXPECT_TRUE(ws.ViewChanged);
    EXPECT_TRUE(ws.FileChoice);
}

// The field always names the file in use: a typed path that names a file
// takes effect when the field is left; any other goes back, with a message.
TEST_F(ViewCommandsTest, TypedPathTakesEffectOrGoesBack) {
    const std::string alt = dir.File("alt.hst"), neu = dir.File("neu.hst");
    WriteFile(alt, "");
    WriteFile(neu, "");
    struct Case {
        const char* Label;
        std::string Typed;
        std::string InUse;  // afterwards
        std::vector<std::string> Texts;
        bool Marked;  // a file choice: reload with a fetch, the view changed
    } cases[] = {
        {"unchanged", alt, alt, {}, false},
        {"another file", neu, neu, {}, true},
        {"missing",
         dir.File("fehlt.hst"),
         alt,
         {"Datei nicht gefunden - " + dir.File("fehlt.hst")},
         false},
        {"a folder",
         dir.Path().string(),
         alt,
         {"Datei nicht gefunden - " + dir.Path().string()},
         false},
        {"erased", "", alt, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        ws.HistFile = alt;
        ws.ViewChanged = ws.ReloadNeeded = ws.FileChoice = false;
        prompter.Messages.clear();
        ws.HistFileEd = c.Typed;
        EXPECT_EQ(HistFileEdExit(ws, prompter), c.Marked);
        EXPECT_EQ(ws.HistFile, c.InUse);
        EXPECT_EQ(ws.HistFileEd, c.InUse);
        EXPECT_EQ(prompter.Texts(), c.Texts);
        EXPECT_EQ(FlagsNow(), (Flags{c.Marked, c.Marked, c.Marked, false}));
    }

    // The project field: a project file is read at once, another project's
    // view goes; a missing one leaves the project in use.
    const std::string garten = dir.File("Garten.SPG");
    WriteFile(garten, "@Object Pumpe\nOD=Pumpe Teich\nOK=N\n@Ende\n");
    ws.SPGFile = ws.SPGFileEd;
    const std::string haus = ws.SPGFile;
    prompter.Messages.clear();
    ws.SPGFileEd = dir.File("fehlt.SPG");
    EXPECT_FALSE(SPGFileEdExit(ws, prompter, ReadProject()));
    EXPECT_EQ(ws.SPGFileEd, haus);
    EXPECT_EQ(prompter.Texts(),
              std::vector<std::string>{"Datei nicht gefunden - " + dir.File("fehlt.SPG")});
    EXPECT_EQ(ws.HistObjs.Count(), 2);
    ws.SPGFileEd = garten;
    EXPECT_TRUE(SPGFileEdExit(ws, prompter, ReadProject()));
    EXPECT_EQ(ws.SPGFile, garten);
    EXPECT_EQ(projectsRead, std::vector<std::string>{garten});
    EXPECT_EQ(ws.HistObjs.Count(), 0);
}

// An opened view is shown on the history it names, and the refresh writes
// that file: not the one the field showed before.
TEST_F(ViewCommandsTest, OpenedViewsHistoryIsTheOneInUse) {
    ws.HistFileEd = ws.HistFile = dir.File("alt.hst");
    WriteFile(dir.File("Andere.HSV"), "@HIST=" + dir.File("andere.hst") + "\r\n@OBJ=X\r\n@E\r\n");
    prompter.FileAnswers.push_back(dir.File("Andere.HSV"));
    ASSERT_TRUE(OpenChartlogMpClick(ws, prompter, hooks, Reload()));
    EXPECT_EQ(ws.HistFileEd, dir.File("andere.hst"));
    EXPECT_EQ(ws.HistFile, dir.File("andere.hst"));
}

TEST_F(ViewCommandsTest, CancelledFileChoicesChangeNothing) {
    ws.HistFileEd = ws.HistFile = dir.File("alt.hst");
    prompter.FileAnswers = {"", ""};

    EXPECT_FALSE(LoadSPGSBClick(ws, prompter, ReadProject()));
    EXPECT_FALSE(LoadHistSBClick(ws, prompter, Reload()));

    EXPECT_EQ(FlagsNow(), (Flags{false, false, false, false}));
    EXPECT_EQ(ws.SPGFileEd, dir.File("Haus.SPG"));
    EXPECT_EQ(ws.HistFile, dir.File("alt.hst"));
    EXPECT_EQ(ws.HistObjs.Count(), 2);
    EXPECT_TRUE(projectsRead.empty());
    EXPECT_TRUE(reloads.empty());
}

// The dialogs answer in UTF-8, and a file is taken by its real name in
// any script: the view file itself may lie in a folder Windows-1252 cannot
// name. The paths the view file holds are Windows-1252: one without that
// form is refused with a message, the file on the disk left as it was.
TEST_F(ViewCommandsTest, ChosenFilesKeepTheirNamesAndTheViewFileOnlyHoldsWindows1252) {
    const std::string folder = dir.File("Dvořák");
    ASSERT_TRUE(std::filesystem::create_directory(ToFsPath(folder)));
    const std::string view = PathJoin(folder, "Ansicht.HSV");
    prompter.FileAnswers.push_back(view);
    ASSERT_TRUE(SaveAsMpClick(ws, prompter));
    EXPECT_EQ(ws.ViewFile, view);
    EXPECT_NE(ReadFile(view).find("@OBJ=B\r\n"), std::string::npos);

    const std::string hist = PathJoin(dir.File("日本"), "h.hst");
    prompter.FileAnswers.push_back(hist);
    ASSERT_TRUE(LoadHistSBClick(ws, prompter, Reload()));
    EXPECT_EQ(ws.HistFile, hist);
    const std::string saved = ReadFile(view);

    EXPECT_FALSE(SaveMpClick(ws, prompter));

    ASSERT_EQ(prompter.Messages.size(), 1u);
    EXPECT_EQ(prompter.Messages[0].Type, MsgType::Error);
    EXPECT_EQ(prompter.Messages[0].Text,
              "Der Pfad kann in der Ansichtsdatei nicht gespeichert werden - " + hist);
    EXPECT_EQ(ReadFile(view), saved);
    EXPECT_TRUE(ws.ViewChanged);
}

// --- Fonts of the "Darstellung" page -------------------------------------

TEST_F(ViewCommandsTest, ChosenLabelFontIsSavedWithTheView) {
    ws.DesFont = {"Tahoma", 8, fsUnderline, 0x0000FF};
    prompter.FontAnswers.push_back(TFont{"Arial", 20, fsBold | fsStrikeOut, 0x00FF00});

    ASSERT_TRUE(FontDesBtClick(ws, prompter));

    ASSERT_EQ(prompter.FontsOffered.size(), 1u);
    EXPECT_EQ(prompter.FontsOffered[0], (TFont{"Tahoma", 8, fsUnderline, 0x0000FF}));
    // Face, size, bold and italic from the dialog; colour and effects kept.
    EXPECT_EQ(ws.DesFont, (TFont{"Arial", 20, fsBold | fsUnderline, 0x0000FF}));
    EXPECT_EQ(FlagsNow(), (Flags{false, false, false, true}));
    ASSERT_TRUE(SaveMpClick(ws, prompter));
    EXPECT_NE(ReadFile(ws.ViewFile).find("\r\nMFS=20\r\n"), std::string::npos);
}

TEST_F(ViewCommandsTest, ScaleFontLeavesTheRowsScaleSizes) {
    ws.HistObjs[0].SkalaFontSize = 7;
    prompter.FontAnswers = {std::nullopt, TFont{"Courier New", 12, 0, 0}};
    const TFont before = ws.SkalaFont;

    EXPECT_FALSE(FontSkalaBtClick(ws, prompter));
    EXPECT_EQ(ws.SkalaFont, before);
    EXPECT_FALSE(ws.RedrawNeeded);

    ASSERT_TRUE(FontSkalaBtClick(ws, prompter));
    EXPECT_EQ(ws.SkalaFont.Name, "Courier New");
    EXPECT_EQ(ws.SkalaFont.Size, 12);
    EXPECT_EQ(ws.HistObjs[0].SkalaFontSize, 7);
    EXPECT_EQ(FlagsNow(), (Flags{false, false, false, true}));
}

}  // namespace
