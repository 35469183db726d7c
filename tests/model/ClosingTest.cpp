#include <gtest/gtest.h>

#include <functional>

#include "model/Closing.h"
#include "model/Texts.h"
#include "model/ViewCommands.h"
#include "model/ViewFile.h"
#include "platform/Files.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

using namespace chartlog;
using test::ReadFile;
using test::ScriptedPrompter;
using test::TempDir;
using test::WriteFile;

namespace {

class ClosingTest : public ::testing::Test {
protected:
    ClosingTest() {
        ws.DataDir = IncludeTrailingPathDelimiter(dir.Path().string());
        ws.HistObjs.Add(std::make_unique<THistObj>("SENSOR A"));
        ws.Table.Allocate(4);
        ws.HistCount = 2;
        MarkViewSaved(ws);
    }

    TempDir dir;
    Workspace ws;
    ScriptedPrompter prompter;
};

TEST_F(ClosingTest, NothingUnsavedClosesWithoutAQuestion) {
    EXPECT_TRUE(FormCloseQuery(ws, prompter));
    EXPECT_TRUE(prompter.Messages.empty());
}

TEST_F(ClosingTest, TheAnswerDecides) {
    struct Case {
        ModalResult Answer;
        bool HasViewFile;
        bool SaveAsChosen;  // the save dialog's answer: a file, or cancelled
        bool Closes;
        bool Written;
    };
    const Case cases[] = {
        {ModalResult::Cancel, true, false, false, false},
        {ModalResult::No, true, false, true, false},
        {ModalResult::Yes, true, false, true, true},
        // A never-saved view: the save dialog asks for the file.
        {ModalResult::Yes, false, true, true, true},
        // Cancelling that dialog keeps the window, so the view is not lost.
        {ModalResult::Yes, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.Answer) << " " << c.HasViewFile << " "
                                        << c.SaveAsChosen);
        const std::string file = dir.File(c.HasViewFile ? "alt.HSV" : "neu.HSV");
        DeleteFile(file);
        ws.ViewFile = c.HasViewFile ? file : "";
        MarkViewSaved(ws);
        ws.HistObjs[0].Height += 1;
        ScriptedPrompter p;
        p.Answers = {c.Answer};
        if (!c.HasViewFile) p.FileAnswers = {c.SaveAsChosen ? file : ""};
        EXPECT_EQ(FormCloseQuery(ws, p), c.Closes);
        ASSERT_EQ(p.Messages.size(), 1u);
        EXPECT_EQ(p.Messages[0].Text, text::UnsavedQuestion);
        EXPECT_EQ(p.Messages[0].Type, MsgType::Warning);
        EXPECT_EQ(p.Messages[0].Buttons, mbYesNoCancel);
        EXPECT_EQ(FileExists(file), c.Written);
        if (c.Written) {
            EXPECT_NE(ReadFile(file).find("@OBJ=SENSOR A"), std::string::npos);
        }
    }
}

// The question comes exactly when a save would write something else than
// the last read or save: not for flags alone (leaving the "Objekte" page
// marks a reload), but for every change of what the view file holds.
TEST_F(ClosingTest, AsksExactlyWhenTheSavedViewWouldChange) {
    struct Case {
        const char* What;
        std::function<void(Workspace&)> Change;
        bool Asks;
    };
    const Case cases[] = {
        {"flags alone",
         [](Workspace& w) { w.ViewChanged = w.ReloadNeeded = w.RedrawNeeded = true; }, false},
        {"row label font", [](Workspace& w) { w.DesFont.Size = 20; }, true},
        {"scale font face", [](Workspace& w) { w.SkalaFont.Name = "Courier New"; }, true},
        {"description", [](Workspace& w) { w.HistObjs[0].Descr = "neu"; }, true},
        {"changed and taken back",
         [](Workspace& w) {
             w.HistObjs[0].Height += 5;
             w.HistObjs[0].Height -= 5;
         },
         false},
        {"history file field", [](Workspace& w) { w.HistFileEd = "/daten/andere.hst"; }, true},
        {"a row removed", [](Workspace& w) { w.HistObjs.Clear(); }, true},
        // A path a save cannot hold: asked, so the save says why it fails.
        {"unstorable path", [](Workspace& w) { w.HistFileEd = "/daten/日本.hst"; }, true},
        // The central unit's fields belong to the settings, not to the view.
        {"central address", [](Workspace& w) { w.IPAdrEd = "10.0.0.9"; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Workspace w;
        w.HistObjs.Add(std::make_unique<THistObj>("SENSOR A"));
        MarkViewSaved(w);
        c.Change(w);
        ScriptedPrompter p;
        p.Answers = {ModalResult::Cancel};
        EXPECT_EQ(FormCloseQuery(w, p), !c.Asks);
        EXPECT_EQ(p.Messages.size(), c.Asks ? 1u : 0u);
    }
}

TEST_F(ClosingTest, ReadingSavingAndANewViewTakeTheSavedState) {
    const std::string file = dir.File("v.HSV");
    ws.DesFont.Size = 14;
    ASSERT_TRUE(SaveViewFile(ws, file));
    EXPECT_FALSE(ViewUnsaved(ws));
    Workspace read;
    ASSERT_EQ(LoadViewFile(read, file, {}), 1);
    EXPECT_FALSE(ViewUnsaved(read));
    read.HistObjs[0].Color = 255;
    EXPECT_TRUE(ViewUnsaved(read));
    // "Neue Ansicht...": the empty new view has nothing to lose yet.
    ScriptedPrompter p;
    NewChartlogMpClick(read, p);
    EXPECT_FALSE(ViewUnsaved(read));
    read.HistObjs.Add(std::make_unique<THistObj>("SENSOR B"));
    EXPECT_TRUE(ViewUnsaved(read));
    // Nothing read or saved yet: asked, rather than lose what is there.
    EXPECT_TRUE(ViewUnsaved(Workspace{}));
}

TEST_F(ClosingTest, AFailedSaveKeepsTheWindowAndSaysSo) {
    ws.HistObjs[0].Descr = "geändert";
    ws.ViewFile = dir.File("fehlt/v.HSV");
    prompter.Answers = {ModalResult::Yes};
    EXPECT_FALSE(FormCloseQuery(ws, prompter));
    ASSERT_EQ(prompter.Messages.size(), 2u);
    EXPECT_EQ(prompter.Messages[1].Type, MsgType::Error);
    EXPECT_EQ(prompter.Messages[1].Text, text::CannotSaveView(ws.ViewFile));
}

TEST_F(ClosingTest, ReleaseDeletesTheLocalCopyAndTheTable) {
    ws.TempCentFile = dir.File("~tmpcent.$$$");
    WriteFile(ws.TempCentFile, "x");
    ReleaseOnClose(ws);
    EXPECT_FALSE(FileExists(ws.TempCentFile));
    EXPECT_FALSE(ws.Table.Exists());
    EXPECT_EQ(ws.HistCount, 0);
    // No local copy: nothing to delete, no harm.
    ReleaseOnClose(ws);
}

}  // namespace
