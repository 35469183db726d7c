/*
 * Tests the update command with a Recorder whose hooks record calls instead of acting.
 * BringToFront keeps the title it was given and answers with Running. Exists answers with Present,
 * and Start records the program, the parameters and the folder. A ScriptedPrompter supplies
 * answers to the prompts and records each message shown. Each test checks the returned
 * UpdateResult together with what was shown and what was started.
 */
#include <gtest/gtest.h>

#include "app/window/UpdateCommand.h"
#include "model/Texts.h"
#include "platform/Files.h"
#include "support/ScriptedPrompter.h"

using namespace chartlog;
using test::ScriptedPrompter;

namespace {

// The defaults describe an updater that is present but not running, so each test changes only the
// one condition it exercises.
struct Recorder {
    std::vector<std::string> Started;
    std::string FrontTitle;
    bool Running = false;
    bool Present = true;

    UpdaterHooks Hooks() {
        UpdaterHooks h;
        // Returning Running means true tells the command that an updater window was found and
        // raised; the title is kept so the test can compare it.
        h.BringToFront = [this](const std::string& title) {
            FrontTitle = title;
            return Running;
        };
        h.Exists = [this](const std::string&) { return Present; };
        h.Start = [this](const std::string& program, const std::string& params,
                         const std::string& dir) {
            Started = {program, params, dir};
            return true;
        };
        return h;
    }
};

const std::string kAppDir = std::string("prog") + kPathDelim;

TEST(UpdateCommandTest, ParameterText) {
    EXPECT_EQ(UpdaterParams(),
              "/updates/VoredaZAZuzorud.php "
              "https://www.merovantix.example/downloads/qz-software.html d 1.41");
}

TEST(UpdateCommandTest, CancelLeavesEverythingEvenWithoutUpdater) {
    Recorder r;
    r.Present = false;
    ScriptedPrompter p;
    // Cancel answers the first prompt, the warning. With Present false, a single message and no
    // start show that the command returns before it checks for the updater.
    p.Answers = {ModalResult::Cancel};
    EXPECT_EQ(UpdateMpClick(kAppDir, p, r.Hooks()), UpdateResult::Cancelled);
    ASSERT_EQ(p.Messages.size(), 1u);
    EXPECT_EQ(p.Messages[0].Text, text::UpdateWarning);
    EXPECT_EQ(p.Messages[0].Buttons, mbOKCancel);
    EXPECT_TRUE(r.Started.empty());
}

TEST(UpdateCommandTest, ARunningUpdaterIsBroughtToTheFront) {
    Recorder r;
    r.Running = true;
    ScriptedPrompter p;
    EXPECT_EQ(UpdateMpClick(kAppDir, p, r.Hooks()), UpdateResult::UpdaterRunning);
    // The title given to BringToFront is the program folder joined with the updater's name,
    // without the .exe extension.
    EXPECT_EQ(r.FrontTitle, kAppDir + "MvUpdate");
    EXPECT_TRUE(r.Started.empty());
}

TEST(UpdateCommandTest, AMissingUpdaterIsReported) {
    Recorder r;
    r.Present = false;
    ScriptedPrompter p;
    EXPECT_EQ(UpdateMpClick(kAppDir, p, r.Hooks()), UpdateResult::NotFound);
    // No answers are scripted, so the warning is answered with the prompter's default and the
    // command goes on; the second message is the not-found error.
    ASSERT_EQ(p.Messages.size(), 2u);
    EXPECT_EQ(p.Messages[1].Type, MsgType::Error);
    EXPECT_EQ(p.Messages[1].Text, "MvUpdate.exe not found");
    EXPECT_EQ(p.Messages[1].Buttons, mbOKCancel);
}

TEST(UpdateCommandTest, TheUpdaterStartsInTheProgramFolder) {
    Recorder r;
    ScriptedPrompter p;
    EXPECT_EQ(UpdateMpClick(kAppDir, p, r.Hooks()), UpdateResult::Started);
    ASSERT_EQ(r.Started.size(), 3u);
    EXPECT_EQ(r.Started[0], UpdaterPath(kAppDir));
    EXPECT_EQ(r.Started[1], UpdaterParams());
    EXPECT_EQ(r.Started[2], kAppDir);
}

// Installed from the system's packages there is no updater: the command
// says where updates come from, asks nothing and closes nothing.
TEST(UpdateCommandTest, WithTheSystemsPackagesThePackageManagerUpdates) {
    Recorder r;
    ScriptedPrompter p;
    UpdaterHooks hooks = r.Hooks();
    hooks.SystemPackages = true;
    EXPECT_EQ(UpdateMpClick(kAppDir, p, hooks), UpdateResult::FromSystem);
    ASSERT_EQ(p.Messages.size(), 1u);
    EXPECT_EQ(p.Messages[0].Type, MsgType::Information);
    EXPECT_EQ(p.Messages[0].Text, text::UpdatesFromSystem);
    EXPECT_EQ(p.Messages[0].Buttons, mbOK);
    EXPECT_TRUE(r.Started.empty());
    EXPECT_TRUE(r.FrontTitle.empty());
}

}  // namespace
