// The state file beside the PC history file: written and read back, and
// counted only while it matches both files.
#include <gtest/gtest.h>

#include <filesystem>

#include "central/MergeState.h"
#include "support/TempDir.h"

namespace chartlog::test {
namespace {

class MergeStateFile : public ::testing::Test {
protected:
    TempDir dir;
    std::string pc = dir.File("history.hst");
    std::string copy = dir.File("copy");
    std::string path = MergeStatePath(pc);
};

TEST_F(MergeStateFile, LiesBesideTheHistoryFile) {
    EXPECT_EQ(MergeStatePath("/data/pc.hst"), "/data/pc.hst.state");
}

TEST_F(MergeStateFile, IsReadBackAsWritten) {
    MergeState s{{{-1, 0}, {0, 0}}, {{12345, 0xfedcba9876543210ULL}, {99, 0x0123456789abcdefULL}}};
    ASSERT_TRUE(WriteMergeState(path, s));
    MergeState back;
    ASSERT_TRUE(ReadMergeState(path, back));
    EXPECT_EQ(back, s);
    // Nothing but the state file itself is left in the folder.
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
        files += !!e.is_regular_file();
    EXPECT_EQ(files, 1);
}

TEST_F(MergeStateFile, AnythingElseIsNoState) {
    MergeState s;
    EXPECT_FALSE(ReadMergeState(path, s));  // missing
    for (const char* text : {"", "Chartlog refresh state 1\n",
                             "Chartlog refresh state 1\nbefore-pc 1 zz\nbefore-head 0 0\n",
                             "Chartlog refresh state 2\nbefore-pc 1 1\nbefore-head 0 0\n"
                             "after-pc 1 1\nafter-head 0 0\n"}) {
        WriteFile(path, text);
        EXPECT_FALSE(ReadMergeState(path, s)) << text;
        EXPECT_EQ(s, MergeState{});
    }
}

TEST_F(MergeStateFile, MarkFollowsLengthAndLastBytes) {
    WriteFile(pc, std::string(10000, 'a') + "x\r\n");
    const PcMark mark = MarkOfFile(pc);
    EXPECT_EQ(mark.Bytes, 10003);
    EXPECT_EQ(mark, MarkOfTail(10003, std::string(5000, 'a') + "x\r\n"));
    WriteFile(pc, std::string(10000, 'a') + "y\r\n");
    EXPECT_NE(MarkOfFile(pc), mark);
    EXPECT_EQ(MarkOfFile(dir.File("none")).Bytes, -1);
}

TEST_F(MergeStateFile, HeldHeadNeedsBothFilesToMatch) {
    WriteFile(pc, "pc line\r\nmerged line\r\n");
    WriteFile(copy, "merged line\nnew line\n");
    CentralHead head;
    ASSERT_TRUE(HeadOfFile(copy, 12, head));
    const PcMark now = MarkOfFile(pc);
    const MergeState s{{{9, 1}, {0, 0}}, {now, head}};
    EXPECT_EQ(HeldHead(s, now, copy), head);

    // "before" when the PC file is as it was before the take-over.
    WriteFile(pc, "pc line\r\n");
    CentralHead none;
    EXPECT_EQ(HeldHead({{MarkOfFile(pc), none}, {now, head}}, MarkOfFile(pc), copy), none);
    CentralHead first;
    ASSERT_TRUE(HeadOfFile(copy, 5, first));
    EXPECT_EQ(HeldHead({{MarkOfFile(pc), first}, {now, head}}, MarkOfFile(pc), copy), first);

    // Another PC file, or a copy that does not begin with the head.
    EXPECT_EQ(HeldHead(s, MarkOfFile(pc), copy), none);
    WriteFile(copy, "other line!\nnew line\n");
    EXPECT_EQ(HeldHead(s, now, copy), none);
    WriteFile(copy, "merged");
    EXPECT_EQ(HeldHead(s, now, copy), none);
    EXPECT_EQ(HeldHead(s, PcMark{}, copy), none);
}

}  // namespace
}  // namespace chartlog::test
