#include <gtest/gtest.h>

#include "model/Closing.h"
#include "model/ViewCommands.h"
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
        ws.ViewChanged = true;
        ScriptedPrompter p;
        p.Answers = {c.Answer};
        if (!c.HasViewFile) p.FileAnswers = {c.SaveAsChosen ? file : ""};
        EXPECT_EQ(FormCloseQuery(ws, p), c.Closes);
        ASSERT_EQ(p.Messages.size(), 1u);
        EXPECT_EQ(p.Messages[0].Text, kUnsavedQuestion);
        EXPECT_EQ(p.Messages[0].Type, MsgType::Warning);
        EXPECT_EQ(p.Messages[0].Buttons, mbYesNoCancel);
        EXPECT_EQ(FileExists(file), c.Written);
        if (c.Written) {
            EXPECT_NE(ReadFile(file).find("@OBJ=SENSOR A"), std::string::npos);
        }
    }
}

TEST_F(ClosingTest, AFailedSaveKeepsTheWindowAndSaysSo) {
    ws.ReloadNeeded = true;
    ws.ViewFile = dir.File("fehlt/v.HSV");
    prompter.Answers = {ModalResult::Yes};
    EXPECT_FALSE(FormCloseQuery(ws, prompter));
    ASSERT_EQ(prompter.Messages.size(), 2u);
    EXPECT_EQ(prompter.Messages[1].Type, MsgType::Error);
    EXPECT_EQ(prompter.Messages[1].Text, CannotSaveViewText(ws.ViewFile));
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
