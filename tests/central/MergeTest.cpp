// The merge on files alone: what is appended, and that a failure half-way
// leaves the PC file as it was.
#include <gtest/gtest.h>

#include <filesystem>

#include "LinkFixture.h"
#include "central/CentralFiles.h"
#include "central/Merge.h"
#include "model/HistoryReader.h"

#ifdef __linux__
#include <signal.h>
#include <sys/resource.h>
#endif

namespace chartlog::test {
namespace {

// Runs the merge on two plain files in a temporary folder, pc.hst and copy, with no link or
// central unit involved.
class Merge : public ::testing::Test {
protected:
    Merge() { ws.FmtSettings = FormatSettings::German(); }
    // `skip` is the count of bytes at the copy's start that were taken over before; with the
    // default 0 the whole copy is read.
    MergeOutcome Run(std::int64_t skip = 0) {
        return MergeHistFile(ws, prompter, dir.File("pc.hst"), dir.File("copy"), skip);
    }
    TempDir dir;
    Workspace ws;
    ScriptedPrompter prompter;
};

// Merged lines end in CR LF on every system, whatever the copy has.
TEST_F(Merge, LinesGetCrLfAndACutOffPcLineIsEnded) {
    WriteFile(dir.File("pc.hst"), "01.03.2024 09:00:00;A;1;\n01.03.2024 09:30:00;A;");
    WriteFile(dir.File("copy"), "01.03.2024 10:00:00;A;2;\r\n\r\n01.03.2024 10:01:00;A;3;\n");
    // The copy holds three lines, the empty one counted too, so Lines is 3; the PC file's cut-off
    // last line gets its CR LF first, and as the copy ends in a line break MergedEnd is its whole
    // size.
    MergeOutcome r = Run();
    EXPECT_EQ(r.Result, MergeResult::Merged);
    EXPECT_EQ(r.MergedEnd, static_cast<std::int64_t>(std::filesystem::file_size(dir.File("copy"))));
    EXPECT_EQ(r.Lines, 3);
    EXPECT_FALSE(r.Unfinished);
    EXPECT_EQ(ReadFile(dir.File("pc.hst")),
              "01.03.2024 09:00:00;A;1;\n01.03.2024 09:30:00;A;\r\n01.03.2024 10:00:00;A;2;\r\n"
              "\r\n01.03.2024 10:01:00;A;3;\r\n");
}

// The mark the merge announces before writing is the one the PC file has
// after it, for short and long appends alike.
TEST_F(Merge, PlannedMarkIsThePcFilesMarkAfterwards) {
    // Each round ends the copy in a cut-off line, so Unfinished is set and MergedEnd stops at
    // copy.size(), before that unfinished line.
    for (int lines : {1, 10, 500}) {
        WriteFile(dir.File("pc.hst"), "01.03.2024 09:00:00;A;1;\r\n");
        std::string copy;
        for (int i = 0; i < lines; ++i)
            copy += "01.03.2024 10:00:00;A;" + std::to_string(i) + ";\n";
        WriteFile(dir.File("copy"), copy + "01.03.2024 10:00:00;A;");
        PcMark planned;
        // The callback sees the planned outcome before anything is written; returning true lets
        // the append go ahead.
        MergeOutcome r = MergeHistFile(ws, prompter, dir.File("pc.hst"), dir.File("copy"), 0,
                                       [&](const MergeOutcome& p) {
                                           planned = p.PcAfter;
                                           return true;
                                       });
        EXPECT_EQ(r.Result, MergeResult::Merged);
        EXPECT_TRUE(r.Unfinished);
        EXPECT_EQ(r.MergedEnd, static_cast<std::int64_t>(copy.size()));
        EXPECT_EQ(planned, MarkOfFile(dir.File("pc.hst"))) << lines;
    }
}

TEST_F(Merge, RefusedBeforeWriteAppendsNothing) {
    WriteFile(dir.File("pc.hst"), "01.03.2024 09:00:00;A;1;\r\n");
    WriteFile(dir.File("copy"), "01.03.2024 10:00:00;A;2;\n");
    MergeOutcome r = MergeHistFile(ws, prompter, dir.File("pc.hst"), dir.File("copy"), 0,
                                   [](const MergeOutcome&) { return false; });
    EXPECT_EQ(r.Result, MergeResult::Failed);
    EXPECT_EQ(ReadFile(dir.File("pc.hst")), "01.03.2024 09:00:00;A;1;\r\n");
}

TEST_F(Merge, SkipStartsAfterTheHeadTakenBefore) {
    const std::string head = "01.03.2024 10:00:00;A;2;\n";
    WriteFile(dir.File("pc.hst"), head);
    WriteFile(dir.File("copy"), head + "01.03.2024 10:01:00;A;3;\n01.03.2024 10:02");
    // Worked: the 25-byte head is skipped, the next complete line is 25 bytes more, so MergedEnd
    // is 50, and the trailing "01.03.2024 10:02" without a line break is left for later.
    MergeOutcome r = Run(static_cast<std::int64_t>(head.size()));
    EXPECT_EQ(r.Result, MergeResult::Merged);
    EXPECT_EQ(r.MergedEnd, 50);
    EXPECT_TRUE(r.Unfinished);
    EXPECT_EQ(ReadFile(dir.File("pc.hst")), head + "01.03.2024 10:01:00;A;3;\r\n");
}

// Neither a missing PC file nor a missing copy changes anything: no PC file is created, an
// existing one keeps its text, and no message is shown.
TEST_F(Merge, MissingFilesFailWithoutChange) {
    WriteFile(dir.File("copy"), "01.03.2024 10:00:00;A;2;\n");
    EXPECT_EQ(Run().Result, MergeResult::Failed);  // no PC file
    EXPECT_FALSE(std::filesystem::exists(dir.File("pc.hst")));
    WriteFile(dir.File("pc.hst"), "x\n");
    std::filesystem::remove(dir.File("copy"));
    EXPECT_EQ(Run().Result, MergeResult::Failed);
    EXPECT_EQ(ReadFile(dir.File("pc.hst")), "x\n");
    EXPECT_TRUE(prompter.Messages.empty());
}

#ifdef __linux__
// The disk fills up in the middle of the merge: the file size limit of the
// process stands in for it.
class FileSizeLimit {
public:
    // Lowers only the soft size limit and ignores SIGXFSZ, so a write past the limit fails with an
    // error instead of ending the test process.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        old_handler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Puts back the limit and the old handler, so the limit holds only inside the block that makes
    // this object.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, old_handler_);
    }

private:
    rlimit old_{};
    void (*old_handler_)(int) = nullptr;
};

TEST_F(Merge, FailureHalfWayTruncatesBackToTheOldLength) {
    const std::string pc = "01.03.2024 09:00:00;A;1;\n";
    WriteFile(dir.File("pc.hst"), pc);
    std::string copy;
    for (int i = 0; i < 5000; ++i) copy += "01.03.2024 10:00:00;A;" + std::to_string(i) + ";\n";
    WriteFile(dir.File("copy"), copy);
    MergeOutcome r;
    {
        // 5000 lines of about 27 bytes each are far more than the 20000 extra bytes allowed, so
        // the append breaks off part-way; afterwards the file must be back to exactly its old 25
        // bytes.
        FileSizeLimit limit(pc.size() + 20000);
        r = Run();
    }
    EXPECT_EQ(r.Result, MergeResult::Failed);
    EXPECT_EQ(ReadFile(dir.File("pc.hst")), pc);
}

using MergeThroughLink = LinkFixture;

TEST_F(MergeThroughLink, FailedAppendKeepsTheCentralFile) {
    const std::string pcText = "01.03.2024 09:00:00;A;1;\n";
    WritePc(pcText);
    std::string central;
    for (int i = 0; i < 3000; ++i) central += "01.03.2024 10:00:00;B;" + std::to_string(i) + ";\n";
    WriteCentral(central);
    RefreshReport r;
    {
        // The download fits; the limit bites on the PC file only.
        FileSizeLimit limit(central.size() + 10);
        r = link.RefreshFromCentral();
    }
    EXPECT_EQ(r.Outcome, RefreshOutcome::MergeFailed);
    EXPECT_EQ(Pc(), pcText);
    // The central file keeps all its lines, so the failed append loses nothing.
    EXPECT_EQ(Central(), central);
}
#endif

}  // namespace
}  // namespace chartlog::test
