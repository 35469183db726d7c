// The refresh across processes and faults (issue 11): a failed delete, a
// line still being written, a body cut short, the local copy, the state
// file beside the PC file. Each refresh runs on a link of its own, as a new
// process (a scheduled `chartlog --refresh`, a restarted window) does.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "LinkFixture.h"
#include "central/Merge.h"
#include "central/MergeState.h"
#include "platform/FileLock.h"

#ifdef __linux__
#include <signal.h>
#include <sys/resource.h>
#endif

namespace chartlog::test {
namespace {

// The PC file holds two lines up to 10:05.
const std::string kPc =
    "01.03.2024 10:00:00;A;1;\r\n"
    "01.03.2024 10:05:00;B;2;\r\n";
const std::string kOne = "01.03.2024/10:06:00;A;21.0;\n";
const std::string kTwo =
    "01.03.2024/10:06:00;A;21.0;\n"
    "01.03.2024/10:06:30;B;5;\n";

class RobustRefresh : public LinkFixture {
protected:
    // A refresh as a new process runs it: the table loaded from the PC file,
    // then a link that knows nothing of the refreshes before.
    RefreshReport NewProcessRefresh() {
        if (std::filesystem::exists(ws.HistFile)) LoadPc();
        CentralLink fresh{ws, http, prompter, display, {}};
        fresh.Refresher().TimeoutMs = kTestTimeoutMs;
        RefreshReport r = fresh.RefreshFromCentral();
        // Whatever the outcome, no local copy is left behind.
        EXPECT_FALSE(std::filesystem::exists(ws.TempCentFile));
        EXPECT_FALSE(std::filesystem::exists(NewHistFilePath(ws.HistFile)));
        return r;
    }
    std::string StateFile() const { return MergeStatePath(ws.HistFile); }
    void AppendCentral(const std::string& text) const {
        WriteCentral((server.CentralFileExists() ? Central() : std::string()) + text);
    }
};

// Point 1: the delete fails before deleting, after deleting, or its
// connection drops. The next process neither takes the merged line again
// nor gets stuck when the central file grows.
class FailedDelete : public RobustRefresh, public ::testing::WithParamInterface<const char*> {};

TEST_P(FailedDelete, TheNextProcessNeitherDoublesNorSticks) {
    WritePc(kPc);
    WriteCentral(kOne);
    server.SetFaults(GetParam());
    RefreshReport r = NewProcessRefresh();
    EXPECT_EQ(r.Outcome, RefreshOutcome::Merged);
    EXPECT_TRUE(r.DeleteFailed);
    EXPECT_EQ(Pc(), kPc + Crlf(kOne));
    server.SetFaults("");

    // The same file once more (when the delete did not happen): nothing is
    // taken again, only the delete is retried.
    if (server.CentralFileExists()) {
        r = NewProcessRefresh();
        EXPECT_EQ(r.Outcome, RefreshOutcome::AlreadyMerged);
        EXPECT_EQ(r.SkippedBytes, static_cast<std::int64_t>(kOne.size()));
        EXPECT_FALSE(r.DeleteFailed);
        EXPECT_FALSE(server.CentralFileExists());
    } else {
        r = NewProcessRefresh();
        EXPECT_TRUE(r.NoCentralFile()) << r.Error;
    }
    EXPECT_EQ(Pc(), kPc + Crlf(kOne));

    // The control program writes on: the new line arrives once.
    const std::string more = "01.03.2024/10:07:00;B;6;\n";
    AppendCentral(more);
    r = NewProcessRefresh();
    EXPECT_EQ(r.Outcome, RefreshOutcome::Merged);
    EXPECT_EQ(r.LinesMerged, 1);
    EXPECT_EQ(Pc(), kPc + Crlf(kOne + more));
    EXPECT_FALSE(server.CentralFileExists());
    EXPECT_FALSE(std::filesystem::exists(StateFile()));
    EXPECT_TRUE(prompter.Messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Faults, FailedDelete,
                         ::testing::Values("500 action-get 1", "del-500 action-get 1",
                                           "drop action-get 1", "del-drop action-get 1",
                                           "500 action-head 1"),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST_F(RobustRefresh, DeletesFailingForLongNeverStickTheMerge) {
    WritePc(kPc);
    server.SetFaults("500 action-get");
    std::string taken;
    for (int i = 0; i < 4; ++i) {
        const std::string lines = "01.03.2024/10:1" + std::to_string(i) + ":00;A;" +
                                  std::to_string(i) + ";\n01.03.2024/10:1" + std::to_string(i) +
                                  ":30;B;" + std::to_string(i) + ";\n";
        AppendCentral(lines);
        taken += lines;
        RefreshReport r = NewProcessRefresh();
        EXPECT_EQ(r.Outcome, RefreshOutcome::Merged) << i;
        EXPECT_EQ(r.LinesMerged, 2) << i;
        EXPECT_TRUE(r.DeleteFailed);
        EXPECT_EQ(Pc(), kPc + Crlf(taken));
        EXPECT_EQ(Central(), taken);
    }
    EXPECT_TRUE(prompter.Messages.empty());  // no time check error
    server.SetFaults("");
    EXPECT_EQ(NewProcessRefresh().Outcome, RefreshOutcome::AlreadyMerged);
    EXPECT_FALSE(server.CentralFileExists());
    EXPECT_EQ(Pc(), kPc + Crlf(taken));
}

// Point 2: a last line still being written is neither lost nor cut.
TEST_F(RobustRefresh, UnfinishedLastLineIsTakenOnceComplete) {
    WritePc(kPc);
    WriteCentral(kOne + "01.03.2024/10:07:00;B;3");
    RefreshReport r = NewProcessRefresh();
    EXPECT_EQ(r.Outcome, RefreshOutcome::Merged);
    EXPECT_TRUE(r.UnfinishedLine);
    EXPECT_FALSE(r.DeleteFailed);
    EXPECT_EQ(Pc(), kPc + Crlf(kOne));
    EXPECT_EQ(Central(), kOne + "01.03.2024/10:07:00;B;3");
    EXPECT_EQ(Requests(), kDownloadOnly);  // no delete

    // Still unfinished: nothing to take, nothing deleted.
    server.ClearLog();
    r = NewProcessRefresh();
    EXPECT_EQ(r.Outcome, RefreshOutcome::AlreadyMerged);
    EXPECT_TRUE(r.UnfinishedLine);
    EXPECT_EQ(Requests(), kDownloadOnly);

    AppendCentral(".5;\n");
    r = NewProcessRefresh();
    EXPECT_EQ(r.Outcome, RefreshOutcome::Merged);
    EXPECT_EQ(r.LinesMerged, 1);
    EXPECT_FALSE(r.UnfinishedLine);
    EXPECT_EQ(Pc(), kPc + Crlf(kOne + "01.03.2024/10:07:00;B;3.5;\n"));
    EXPECT_FALSE(server.CentralFileExists());
    EXPECT_TRUE(prompter.Messages.empty());
}

TEST_F(RobustRefresh, UnfinishedLineWithoutPcFileIsLeftOutOfTheNewFile) {
    ws.RefreshMode = 3;
    WriteCentral(kTwo + "01.03.2024/10:07:00;B;");
    RefreshReport r = NewProcessRefresh();
    EXPECT_EQ(r.Outcome, RefreshOutcome::Moved);
    EXPECT_TRUE(r.UnfinishedLine);
    EXPECT_EQ(Pc(), Crlf(kTwo));
    EXPECT_TRUE(server.CentralFileExists());
    AppendCentral("7;\n");
    EXPECT_EQ(NewProcessRefresh().Outcome, RefreshOutcome::Merged);
    EXPECT_EQ(Pc(), Crlf(kTwo + "01.03.2024/10:07:00;B;7;\n"));
    EXPECT_FALSE(server.CentralFileExists());
}

TEST_F(RobustRefresh, OverwriteTakesOnlyTheCompleteLines) {
    ws.RefreshMode = 0;
    WritePc(kPc);
    WriteCentral(kTwo + "01.03.2024/10:08:00;");
    RefreshReport r = NewProcessRefresh();
    EXPECT_EQ(r.Outcome, RefreshOutcome::Overwritten);
    EXPECT_TRUE(r.UnfinishedLine);
    EXPECT_EQ(Pc(), kTwo);
    EXPECT_EQ(Central(), kTwo + "01.03.2024/10:08:00;");
}

// The control program writes on between the download and the delete: the
// central file is kept, so the new line is not deleted unseen.
TEST_F(RobustRefresh, CentralFileGrowingDuringTheRefreshIsKept) {
    WritePc(kPc);
    WriteCentral(kOne);
    server.SetFaults("grow file-get 1");
    const std::string grown = "31.12.2099/23:59:59;A;grown;\n";
    RefreshReport r = NewProcessRefresh();
    EXPECT_EQ(r.Outcome, RefreshOutcome::Merged);
    EXPECT_TRUE(r.CentralChanged);
    EXPECT_FALSE(r.DeleteFailed);
    EXPECT_EQ(Central(), kOne + grown);
    EXPECT_EQ(Requests(),
              (std::vector<std::string>{Head(kWebPath0), Get(kWebPath0), Head(kWebPath0)}));
    r = NewProcessRefresh();
    EXPECT_EQ(r.Outcome, RefreshOutcome::Merged);
    EXPECT_EQ(r.LinesMerged, 1);
    EXPECT_FALSE(r.CentralChanged);
    EXPECT_EQ(Pc(), kPc + Crlf(kOne + grown));
    EXPECT_FALSE(server.CentralFileExists());
}

// Point 3: without a Content-Length a body cut short looks whole to the
// client; the HEAD reply's length shows it is not.
class CutBody : public RobustRefresh, public ::testing::WithParamInterface<int> {};

TEST_P(CutBody, IsAFailedDownload) {
    ws.RefreshMode = GetParam();
    WritePc(kPc);
    std::string central;
    for (int i = 0; i < 40; ++i)
        central += "01.03.2024/10:" + std::to_string(10 + i) + ":00;A;1;\n";
    WriteCentral(central);
    server.SetFaults("cut file-get 1");
    RefreshReport r = NewProcessRefresh();
    EXPECT_EQ(r.Outcome, RefreshOutcome::DownloadFailed);
    EXPECT_NE(r.Error.find("announced"), std::string::npos) << r.Error;
    EXPECT_FALSE(r.NoCentralFile());
    EXPECT_EQ(Pc(), kPc);
    EXPECT_EQ(Central(), central);
    EXPECT_EQ(Requests(), kDownloadOnly);
    EXPECT_TRUE(display.Downloads.empty());
}

INSTANTIATE_TEST_SUITE_P(OverwriteAndMerge, CutBody, ::testing::Values(0, 1, 2, 3));

TEST_F(RobustRefresh, SlowBodyIsTakenWhole) {
    WritePc(kPc);
    WriteCentral(kTwo);
    server.SetFaults("slow file-get 1");
    RefreshReport r = NewProcessRefresh();
    EXPECT_EQ(r.Outcome, RefreshOutcome::Merged) << r.Error;
    EXPECT_EQ(Pc(), kPc + Crlf(kTwo));
}

// Point 5: the local copy goes whatever the outcome; one left by a killed
// process goes before the next download.
struct CopyCase {
    const char* Name;
    int Mode;
    const char* Central;  // nullptr: no central file
    const char* Fault;
    RefreshOutcome Outcome;
};

void PrintTo(const CopyCase& c, std::ostream* os) {
    *os << c.Name;
}

class LocalCopy : public RobustRefresh, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(LocalCopy, IsGoneAfterTheRefresh) {
    const CopyCase& c = GetParam();
    ws.RefreshMode = c.Mode;
    WritePc(kPc);
    if (c.Central) WriteCentral(c.Central);
    server.SetFaults(c.Fault);
    // What a killed refresh left.
    WriteFile(ws.TempCentFile, "01.03.2024/10:06:00;A;");
    WriteFile(NewHistFilePath(ws.HistFile), "x");
    EXPECT_EQ(NewProcessRefresh().Outcome, c.Outcome);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, LocalCopy,
    ::testing::Values(
        CopyCase{"merged", 2, "01.03.2024/10:06:00;A;1;\n", "", RefreshOutcome::Merged},
        CopyCase{"overwritten", 0, "01.03.2024/10:06:00;A;1;\n", "", RefreshOutcome::Overwritten},
        CopyCase{"no_central_file", 2, nullptr, "", RefreshOutcome::DownloadFailed},
        CopyCase{"dropped", 0, "01.03.2024/10:06:00;A;1;\n", "drop file-get 1",
                 RefreshOutcome::DownloadFailed},
        CopyCase{"stalled", 2, "01.03.2024/10:06:00;A;1;\n", "stall-body file-get 1",
                 RefreshOutcome::DownloadFailed},
        CopyCase{"too_small", 1, "\n", "", RefreshOutcome::TooSmall},
        CopyCase{"time_check", 3, "01.03.2024/09:00:00;A;1;\n", "",
                 RefreshOutcome::TimeCheckFailed},
        CopyCase{"unfinished", 2, "01.03.2024/10:06:00;A;", "", RefreshOutcome::AlreadyMerged}),
    [](const auto& info) { return std::string(info.param.Name); });

// The state file counts only while it matches both files.
TEST_F(RobustRefresh, StateOfAnotherPcFileSkipsNothing) {
    WritePc(kPc);
    WriteCentral(kOne);
    server.SetFaults("500 action-get 1");
    EXPECT_TRUE(NewProcessRefresh().DeleteFailed);
    ASSERT_TRUE(std::filesystem::exists(StateFile()));
    // The user puts another PC file in its place: the central line is not
    // in that one, so it is taken.
    const std::string other = "01.03.2024 09:00:00;A;1;\r\n01.03.2024 09:30:00;B;2;\r\n";
    WritePc(other);
    RefreshReport r = NewProcessRefresh();
    EXPECT_EQ(r.Outcome, RefreshOutcome::Merged);
    EXPECT_EQ(r.SkippedBytes, 0);
    EXPECT_EQ(Pc(), other + Crlf(kOne));
}

TEST_F(RobustRefresh, StateOfAnotherCentralFileSkipsNothing) {
    WritePc(kPc);
    WriteCentral(kOne);
    server.SetFaults("del-500 action-get 1");
    EXPECT_TRUE(NewProcessRefresh().DeleteFailed);
    EXPECT_FALSE(server.CentralFileExists());
    // A new central file just as long as the merged one.
    const std::string next = "01.03.2024/10:07:00;B;22.0;\n";
    ASSERT_EQ(next.size(), kOne.size());
    WriteCentral(next);
    RefreshReport r = NewProcessRefresh();
    EXPECT_EQ(r.Outcome, RefreshOutcome::Merged);
    EXPECT_EQ(r.SkippedBytes, 0);
    EXPECT_EQ(Pc(), kPc + Crlf(kOne + next));
}

TEST_F(RobustRefresh, UnreadableStateFileSkipsNothing) {
    WritePc(kPc);
    WriteCentral(kOne);
    WriteFile(StateFile(), "Chartlog refresh state 1\nbefore-pc x\n");
    EXPECT_EQ(NewProcessRefresh().Outcome, RefreshOutcome::Merged);
    EXPECT_EQ(Pc(), kPc + Crlf(kOne));
}

TEST_F(RobustRefresh, OverwriteThenMergeModeTakesOnlyTheNewLines) {
    ws.RefreshMode = 1;
    WritePc(kPc);
    WriteCentral(kTwo);
    EXPECT_EQ(NewProcessRefresh().Outcome, RefreshOutcome::Overwritten);
    const std::string more = "01.03.2024/10:07:00;B;6;\n";
    AppendCentral(more);
    ws.RefreshMode = 3;
    RefreshReport r = NewProcessRefresh();
    EXPECT_EQ(r.Outcome, RefreshOutcome::Merged);
    EXPECT_EQ(Pc(), kTwo + Crlf(more));
    EXPECT_FALSE(server.CentralFileExists());
}

// The window and a scheduled job refreshing the same PC file at once would
// both take the same lines: one waits for the other, or gives up.
TEST_F(RobustRefresh, RefreshOfTheSamePcFileElsewhereMakesThisOneWait) {
    WritePc(kPc);
    WriteCentral(kOne);
    FileLock other;
    ASSERT_EQ(other.Acquire(RefreshLockPath(ws.HistFile), 0), FileLock::Result::Taken);
    RefreshReport r = NewProcessRefresh();
    EXPECT_EQ(r.Outcome, RefreshOutcome::Busy);
    EXPECT_NE(r.Error.find("another refresh"), std::string::npos);
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(Pc(), kPc);

    // Waiting long enough, it runs once the other one is done.
    std::thread done([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.Release();
    });
    link.Refresher().LockWaitMs = 5000;
    r = link.RefreshFromCentral();
    done.join();
    EXPECT_EQ(r.Outcome, RefreshOutcome::Merged);
    EXPECT_EQ(Pc(), kPc + Crlf(kOne));
}

#ifdef __linux__
// The disk fills up in the middle of the append, after the state was
// written: the PC file stays as it was, and the next refresh goes by the
// state's "before", skipping the head merged even earlier.
TEST_F(RobustRefresh, AppendFailingAfterTheStateWasWrittenNeitherDoublesNorLoses) {
    WritePc(kPc);
    WriteCentral(kOne);
    server.SetFaults("500 action-get");
    EXPECT_TRUE(NewProcessRefresh().DeleteFailed);
    std::string more;
    for (int i = 0; i < 3000; ++i) more += "01.03.2024/10:07:00;B;" + std::to_string(i) + ";\n";
    AppendCentral(more);
    const auto pcSize = std::filesystem::file_size(ws.HistFile);
    RefreshReport r;
    {
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        auto handler = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old;
        // Room for the copy and the state, not for the whole append.
        limit.rlim_cur = std::max<rlim_t>(kOne.size() + more.size(), pcSize + 20000);
        setrlimit(RLIMIT_FSIZE, &limit);
        r = NewProcessRefresh();
        setrlimit(RLIMIT_FSIZE, &old);
        signal(SIGXFSZ, handler);
    }
    EXPECT_EQ(r.Outcome, RefreshOutcome::MergeFailed);
    EXPECT_EQ(Pc(), kPc + Crlf(kOne));
    server.SetFaults("");
    r = NewProcessRefresh();
    EXPECT_EQ(r.Outcome, RefreshOutcome::Merged);
    EXPECT_EQ(r.SkippedBytes, static_cast<std::int64_t>(kOne.size()));
    EXPECT_EQ(Pc(), kPc + Crlf(kOne + more));
    EXPECT_FALSE(server.CentralFileExists());
}
#endif

}  // namespace
}  // namespace chartlog::test
