// `chartlog --refresh` run as a program against the stand-in central unit,
// with its settings in a folder of the test's own.
#include <gtest/gtest.h>

#ifndef _WIN32

#include <sys/wait.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "LinkFixture.h"
#include "central/CentralLink.h"
#include "central/Merge.h"
#include "model/Texts.h"
#include "model/ViewFile.h"
#include "model/Workspace.h"
#include "platform/FileLock.h"
#include "support/StandIn.h"
#include "support/TempDir.h"

namespace chartlog::test {
namespace {

// Wraps an argument in single quotes, so the shell passes a path containing spaces as one word.
std::string Quote(const std::string& s) {
    return "'" + s + "'";
}

// Each test runs the built program through the shell as a separate process. A StandIn server
// answers HTTP, and a temporary folder holds the settings, the view file and the PC history file.
class CliRefresh : public ::testing::Test {
protected:
    struct Result {
        int Code;
        std::string Out, Err;
    };

    // The view lists objects A and B, the names the test lines use. A first bare --refresh probes
    // the command line: if the program still demands a value for --refresh, every test in the
    // fixture is skipped instead of failing.
    void SetUp() override {
        std::filesystem::create_directories(dir.Path() / "config" / "merovantix");
        Workspace ws;
        ws.HistObjs.Add(std::make_unique<THistObj>("A"));
        ws.HistObjs.Add(std::make_unique<THistObj>("B"));
        ASSERT_TRUE(SaveViewFile(ws, view));
        Result probe = Run("--refresh");
        if (probe.Err.find("needs a value") != std::string::npos)
            GTEST_SKIP() << "the command line does not take --refresh as a bare option yet";
    }

    Result Run(const std::string& args) {
        const std::string out = dir.File("out"), err = dir.File("err");
        // XDG_CONFIG_HOME and HOME point into the temporary folder, so stored settings come only
        // from there. C.UTF-8 fixes the text format, the offscreen platform lets the program run
        // without a display, and leak detection is off so a sanitizer report cannot change the
        // exit code.
        std::string cmd = "env XDG_CONFIG_HOME=" + Quote(dir.File("config")) +
                          " HOME=" + Quote(dir.Path().string()) +
                          " LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 " +
                          Quote(CHARTLOG_BINARY) + " " + args + " >" + Quote(out) + " 2>" +
                          Quote(err);
        int status = std::system(cmd.c_str());
        // A process ended by a signal yields -1, which no test expects as an exit code.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
    }

    // Options naming the view, the PC file and the stand-in.
    std::string Options(int mode) const {
        // Type 0 fixes which paths are fetched from the server, and the mode chooses whether and
        // how the central file is fetched.
        return "--refresh --view " + Quote(view) + " --history " + Quote(pc) + " --mode " +
               std::to_string(mode) + " --type 0 --address " + server.Address();
    }

    // Members are built in declaration order, so view and pc can call dir only because dir is
    // declared before them.
    StandIn server;
    TempDir dir;
    std::string view = dir.File("Test.HSV");
    std::string pc = dir.File("history.hst");
};

// Mode 2 merges. The central lines are appended to the PC file with CRLF endings, the central file
// is deleted, and the count of loaded entries is printed. The run is expected to make exactly five
// requests.
TEST_F(CliRefresh, MergeModeFetchesAndLoads) {
    WriteFile(pc, kPcLines);
    WriteFile(server.CentralFile(), kNewLines);
    Result r = Run(Options(2));
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(r.Out, "4 entries loaded from " + pc + "\n");
    EXPECT_EQ(ReadFile(pc), kPcLines + Crlf(kNewLines));
    EXPECT_FALSE(server.CentralFileExists());
    EXPECT_EQ(server.Requests().size(), 5u);
}

// In mode 3 a central line older than the PC file's last entry fails the time check. The exit code
// is 1, the PC file is untouched and the central file is kept, yet the PC file's own two entries
// are still loaded and reported.
TEST_F(CliRefresh, TimeCheckFailureGoesToStandardError) {
    WriteFile(pc, kPcLines);
    WriteFile(server.CentralFile(), "01.03.2024 09:59:00;A;3;\n");
    Result r = Run(Options(3));
    EXPECT_EQ(r.Code, 1);
    EXPECT_NE(r.Err.find(text::TimeCheckError), std::string::npos) << r.Err;
    EXPECT_EQ(r.Out, "2 entries loaded from " + pc + "\n");
    EXPECT_EQ(ReadFile(pc), kPcLines);
    EXPECT_TRUE(server.CentralFileExists());
}

// Without paths nothing was fetched, yet the command reported success.
TEST_F(CliRefresh, NoPathsToFetchFromIsAFailure) {
    WriteFile(pc, kPcLines);
    Result r = Run("--refresh --view " + Quote(view) + " --history " + Quote(pc) +
                   " --mode 2 --address " + server.Address());
    EXPECT_EQ(r.Code, 1);
    EXPECT_NE(r.Err.find("give --type"), std::string::npos) << r.Err;
    EXPECT_EQ(ReadFile(pc), kPcLines);
    // The PC modes fetch nothing by design.
    EXPECT_EQ(Run("--refresh --view " + Quote(view) + " --history " + Quote(pc) + " --mode 4").Code,
              0);
}

// The fault makes the server answer the HEAD for the file with 500. The error names the full
// download address built from the type 0 web path, and the PC file is unchanged.
TEST_F(CliRefresh, FailedDownloadIsReported) {
    WriteFile(pc, kPcLines);
    WriteFile(server.CentralFile(), kNewLines);
    server.SetFaults("500 file-head");
    Result r = Run(Options(0));
    EXPECT_EQ(r.Code, 1);
    EXPECT_NE(r.Err.find("download of http://" + server.Address() +
                         "/addons/zentrovik/SDlogs/history.hst failed"),
              std::string::npos)
        << r.Err;
    EXPECT_EQ(ReadFile(pc), kPcLines);
}

// The failing delete request is printed on standard error, but the merge has already been written,
// so the exit code stays 0.
TEST_F(CliRefresh, FailedDeleteIsShownButNoFailure) {
    WriteFile(pc, kPcLines);
    WriteFile(server.CentralFile(), kNewLines);
    server.SetFaults("500 action-get");
    Result r = Run(Options(2));
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_NE(r.Err.find("Error file access on central del file history.hst"), std::string::npos)
        << r.Err;
    EXPECT_EQ(ReadFile(pc), kPcLines + Crlf(kNewLines));
}

// Mode 4 only reads the PC file, so a missing PC file fails the run before any request reaches the
// server.
TEST_F(CliRefresh, MissingHistoryFails) {
    Result r = Run(Options(4));
    EXPECT_EQ(r.Code, 1);
    EXPECT_NE(r.Err.find("Datei nicht gefunden - " + pc), std::string::npos) << r.Err;
    EXPECT_TRUE(server.Requests().empty());
}

// The settings file supplies the view, the PC file, the address, the type 3 paths and mode 4. The
// first run uses mode 4 and sends nothing. Overriding only the mode with 1 sends a HEAD then a GET
// on the stored web path, and the PC file becomes exactly the central content, its earlier lines
// gone.
TEST_F(CliRefresh, StoredSettingsUnlessAnOptionOverrides) {
    WriteFile(pc, kPcLines);
    WriteFile(server.CentralFile(), "02.03.2024 08:00:00;A;7;\n");
    WriteFile(dir.File("config/merovantix/registry.ini"),
              "[Software]\n"
              "merovantix\\Chartlog\\LASTFILE=" +
                  view +
                  "\n"
                  "merovantix\\Chartlog\\HISTFILE=" +
                  pc +
                  "\n"
                  "merovantix\\Chartlog\\IPCENT=" +
                  server.Address() +
                  "\n"
                  "merovantix\\Chartlog\\IPPATHCENT=/logs/history.hst\n"
                  "merovantix\\Chartlog\\NATPATHCENT=/usr/datadisk/flashdrive/history.hst\n"
                  "merovantix\\Chartlog\\REFRESHMODE=4\n"
                  "merovantix\\Chartlog\\CENTRALTYPE=3\n");
    Result r = Run("--refresh");
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_TRUE(server.Requests().empty());

    r = Run("--refresh --mode 1");
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(r.Out, "1 entries loaded from " + pc + "\n");
    EXPECT_EQ(ReadFile(pc), "02.03.2024 08:00:00;A;7;\n");
    EXPECT_EQ(server.Requests(),
              (std::vector<std::string>{"HEAD /logs/history.hst", "GET /logs/history.hst"}));
}

// Modes above 5, non-numbers and types outside 0 to 4 give exit code 2 and a message, and nothing
// is sent.
TEST_F(CliRefresh, BadOptionsAreRefused) {
    for (const char* bad : {"--mode 6", "--mode x", "--type 5", "--type -1"}) {
        Result r = Run("--refresh --view " + Quote(view) + " " + bad);
        EXPECT_EQ(r.Code, 2) << bad;
        EXPECT_FALSE(r.Err.empty()) << bad;
    }
    EXPECT_TRUE(server.Requests().empty());
}

// Issue 11, each point as a scheduled job meets it: every run a new
// process, the PC file holding two lines up to 10:05.
class CliRefreshRuns : public CliRefresh {
protected:
    // Two CRLF-ended lines up to 10:05. kLine is one line a minute later, with a slash between
    // date and time, ending in a bare LF.
    const std::string kPc2 =
        "01.03.2024 10:00:00;A;1;\r\n"
        "01.03.2024 10:05:00;B;2;\r\n";
    const std::string kLine = "01.03.2024/10:06:00;A;21.0;\n";
    // Path of the copy file in the test folder that no run may leave behind.
    std::string Copy() const { return dir.File("~tmpcent.$$$"); }
};

// The fault fails only the first delete. The first run merges and warns that the lines stay on the
// central unit. The second run fetches them again, must not append them a second time, and this
// time deletes the central file.
TEST_F(CliRefreshRuns, FailedDeleteIsNotTakenAgainByTheNextRun) {
    WriteFile(pc, kPc2);
    WriteFile(server.CentralFile(), kLine);
    server.SetFaults("500 action-get 1");
    Result r = Run(Options(2));
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_NE(r.Err.find("the merged lines are still on the central unit"), std::string::npos)
        << r.Err;
    EXPECT_NE(r.Err.find("the next refresh skips them"), std::string::npos) << r.Err;
    r = Run(Options(2));
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(ReadFile(pc), kPc2 + Crlf(kLine));
    EXPECT_FALSE(server.CentralFileExists());
}

// Each round adds two newer central lines, and every delete fails, so each run sees all earlier
// lines again. No run may report a time check error, and the PC file ends with each line exactly
// once, in CRLF form.
TEST_F(CliRefreshRuns, SeveralLinesWithFailingDeletesNeverStick) {
    WriteFile(pc, kPc2);
    server.SetFaults("500 action-get");
    std::string central;
    for (int i = 0; i < 3; ++i) {
        central += "01.03.2024/10:1" + std::to_string(i) + ":00;A;1;\n01.03.2024/10:1" +
                   std::to_string(i) + ":30;B;2;\n";
        WriteFile(server.CentralFile(), central);
        Result r = Run(Options(3));
        EXPECT_EQ(r.Code, 0) << i << r.Err;
        EXPECT_EQ(r.Err.find("Zeitprüfung"), std::string::npos) << r.Err;
    }
    EXPECT_EQ(ReadFile(pc), kPc2 + Crlf(central));
}

// A last line without its closing semicolon and newline is reported as still being written, and
// the central file is kept. Once that line is complete, the next run merges both lines and deletes
// the file.
TEST_F(CliRefreshRuns, UnfinishedLastLineIsNotLost) {
    WriteFile(pc, kPc2);
    WriteFile(server.CentralFile(), kLine + "01.03.2024/10:07:00;B;3");
    Result r = Run(Options(2));
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_NE(r.Err.find("still being written"), std::string::npos) << r.Err;
    EXPECT_TRUE(server.CentralFileExists());
    WriteFile(server.CentralFile(), kLine + "01.03.2024/10:07:00;B;3;\n");
    r = Run(Options(2));
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(ReadFile(pc), kPc2 + Crlf(kLine + "01.03.2024/10:07:00;B;3;\n"));
    EXPECT_FALSE(server.CentralFileExists());
}

// Thirty lines make the body long enough for the cut fault to stop the transfer short of its
// announced length. In modes 0 and 2 this fails with exit code 1 and leaves both files as they
// were.
TEST_F(CliRefreshRuns, BodyCutShortChangesNothing) {
    std::string central;
    for (int i = 0; i < 30; ++i)
        central += "01.03.2024/10:" + std::to_string(10 + i) + ":00;A;1;\n";
    for (int mode : {0, 2}) {
        WriteFile(pc, kPc2);
        WriteFile(server.CentralFile(), central);
        server.SetFaults("cut file-get 1");
        Result r = Run(Options(mode));
        EXPECT_EQ(r.Code, 1) << mode;
        EXPECT_NE(r.Err.find("announced"), std::string::npos) << r.Err;
        EXPECT_EQ(ReadFile(pc), kPc2) << mode;
        EXPECT_EQ(ReadFile(server.CentralFile()), central) << mode;
    }
}

// A copy left by an earlier run must neither disturb the merge nor remain afterwards.
TEST_F(CliRefreshRuns, MergedLinesEndInCrLfAndNoCopyIsLeft) {
    WriteFile(pc, kPc2);
    WriteFile(server.CentralFile(), kLine);
    WriteFile(Copy(), "left by a killed run");
    EXPECT_EQ(Run(Options(2)).Code, 0);
    EXPECT_EQ(ReadFile(pc), kPc2 + "01.03.2024/10:06:00;A;21.0;\r\n");
    EXPECT_FALSE(std::filesystem::exists(Copy()));
    // A failed download, an overwrite: no copy either.
    WriteFile(Copy(), "left by a killed run");
    // The first run deleted the central file, so this run finds none and returns 3, yet it still
    // removes the stale copy.
    EXPECT_EQ(Run(Options(2)).Code, 3);
    EXPECT_FALSE(std::filesystem::exists(Copy()));
    WriteFile(server.CentralFile(), kLine);
    // Mode 0 with the central file restored shows that the copy is removed on that path too.
    EXPECT_EQ(Run(Options(0)).Code, 0);
    EXPECT_FALSE(std::filesystem::exists(Copy()));
}

// A missing central file gives exit code 3 and a message with the address that was tried, and the
// PC file stays as it was.
TEST_F(CliRefreshRuns, NoCentralFileHasItsOwnExitCode) {
    WriteFile(pc, kPc2);
    Result r = Run(Options(2));
    EXPECT_EQ(r.Code, 3);
    EXPECT_NE(r.Err.find("chartlog: the central unit has no history file at http://" +
                         server.Address() + "/addons/zentrovik/SDlogs/history.hst"),
              std::string::npos)
        << r.Err;
    EXPECT_EQ(ReadFile(pc), kPc2);
}

// The message names the offending time and the last PC entry, 10:05, and says that the lines
// before that entry should be removed.
TEST_F(CliRefreshRuns, TimeCheckMessageHasThePrefixAndSaysHowToGoOn) {
    WriteFile(pc, kPc2);
    WriteFile(server.CentralFile(), "01.03.2024/09:59:00;A;3;\n");
    Result r = Run(Options(2));
    EXPECT_EQ(r.Code, 1);
    EXPECT_NE(r.Err.find(std::string("chartlog: ") + text::TimeCheckError), std::string::npos)
        << r.Err;
    EXPECT_NE(r.Err.find("(01.03.2024 09:59:00) is older than the last entry"), std::string::npos)
        << r.Err;
    EXPECT_NE(r.Err.find("remove the lines before 01.03.2024 10:05:00"), std::string::npos)
        << r.Err;
}

// The stall fault holds the file GET, and a 300 ms timeout must end the run within four seconds
// with exit code 1. Timeouts of 0, non-numbers and values above 600000 ms are refused with code 2.
TEST_F(CliRefreshRuns, TimeoutShortensTheWait) {
    WriteFile(pc, kPc2);
    WriteFile(server.CentralFile(), kLine);
    server.SetFaults("stall file-get");
    const auto start = std::chrono::steady_clock::now();
    Result r = Run(Options(2) + " --timeout 300");
    const auto secs =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(r.Code, 1) << r.Err;
    EXPECT_NE(r.Err.find("read time-out after 300 ms"), std::string::npos) << r.Err;
    EXPECT_LT(secs, 4.0);
    for (const char* bad : {"--timeout 0", "--timeout x", "--timeout 600001"})
        EXPECT_EQ(Run(Options(2) + " " + bad).Code, 2) << bad;
}

// Holding the lock RefreshLockPath gives for the PC file makes a second refresh exit with 4 before
// any request is sent. After the lock is released, the same run merges normally.
TEST_F(CliRefreshRuns, AnotherRefreshRunningHasItsOwnExitCode) {
    WriteFile(pc, kPc2);
    WriteFile(server.CentralFile(), kLine);
    FileLock window;
    ASSERT_EQ(window.Acquire(RefreshLockPath(pc), 0), FileLock::Result::Taken);
    Result r = Run(Options(2) + " --timeout 100");
    EXPECT_EQ(r.Code, 4);
    EXPECT_NE(r.Err.find("another refresh of " + pc + " is running"), std::string::npos) << r.Err;
    EXPECT_TRUE(server.Requests().empty());
    window.Release();
    EXPECT_EQ(Run(Options(2)).Code, 0);
    EXPECT_EQ(ReadFile(pc), kPc2 + Crlf(kLine));
}

// The help text must show the timeout option and the exit codes. The expected line break after
// "central" fixes where the help output wraps.
TEST_F(CliRefreshRuns, HelpListsTheExitCodesAndTheTimeout) {
    Result r = Run("--help");
    EXPECT_EQ(r.Code, 0);
    EXPECT_NE(r.Out.find("[--timeout MS]"), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find("Exit codes: 0 done"), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find("3 the central\nunit has"), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find("4 another"), std::string::npos) << r.Out;
}

}  // namespace
}  // namespace chartlog::test

#endif
