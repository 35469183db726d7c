// The refresh from the central unit in the six modes, against the stand-in.
#include <gtest/gtest.h>

#include <filesystem>

#include "LinkFixture.h"
#include "central/Merge.h"
#include "model/Texts.h"

namespace chartlog::test {
namespace {

// Plain link tests in the fixture's mode 2 unless a test sets another.
class Refresh : public LinkFixture {};

// Runs each of its tests once in mode 0 and once in mode 1, the two overwrite modes.
class OverwriteModes : public LinkFixture, public ::testing::WithParamInterface<int> {};

TEST_P(OverwriteModes, CentralCopyReplacesThePcFile) {
    ws.RefreshMode = GetParam();
    WritePc(kPcLines);
    WriteCentral("02.03.2024 08:00:00;A;7;\n");
    // The copy replaces the PC file byte for byte, its LF line end kept; the temporary copy is
    // removed and the central file stays, with no delete request.
    EXPECT_EQ(link.RefreshFromCentral().Outcome, RefreshOutcome::Overwritten);
    EXPECT_EQ(Pc(), "02.03.2024 08:00:00;A;7;\n");
    EXPECT_FALSE(std::filesystem::exists(ws.TempCentFile));
    EXPECT_TRUE(server.CentralFileExists());
    EXPECT_EQ(Requests(), kDownloadOnly);
}

TEST_P(OverwriteModes, CopyUnderTwoBytesIsRefused) {
    ws.RefreshMode = GetParam();
    WritePc(kPcLines);
    // A single line break is one byte, below the two the overwrite needs, so the PC file is kept.
    WriteCentral("\n");
    EXPECT_EQ(link.RefreshFromCentral().Outcome, RefreshOutcome::TooSmall);
    EXPECT_EQ(Pc(), kPcLines);
}

INSTANTIATE_TEST_SUITE_P(Modes0And1, OverwriteModes, ::testing::Values(0, 1));

TEST_F(Refresh, MergeRefusesAnEarlierFirstLine) {
    WritePc(kPcLines);
    LoadPc();
    // In mode 2 this line is refused by the time check: one error box with only OK, both files
    // untouched and no delete request.
    WriteCentral("01.03.2024 09:59:00;A;3;\n");
    EXPECT_EQ(link.RefreshFromCentral().Outcome, RefreshOutcome::TimeCheckFailed);
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{text::TimeCheckError});
    EXPECT_EQ(prompter.Messages[0].Type, MsgType::Error);
    EXPECT_EQ(prompter.Messages[0].Buttons, mbOK);
    EXPECT_EQ(Pc(), kPcLines);
    EXPECT_EQ(Central(), "01.03.2024 09:59:00;A;3;\n");
    EXPECT_EQ(Requests(), kDownloadOnly);
}

TEST_F(Refresh, MergeAppendsAnEqualFirstLineAndDeletesTheCentralFile) {
    WritePc(kPcLines);
    LoadPc();
    WriteCentral(kNewLines);
    // The lines are appended with CR LF ends, the central file and the temporary copy are gone,
    // and no message is shown.
    RefreshReport r = link.RefreshFromCentral();
    EXPECT_EQ(r.Outcome, RefreshOutcome::Merged);
    EXPECT_FALSE(r.DeleteFailed);
    EXPECT_EQ(Pc(), kPcLines + Crlf(kNewLines));
    EXPECT_FALSE(server.CentralFileExists());
    EXPECT_FALSE(std::filesystem::exists(ws.TempCentFile));
    EXPECT_EQ(Requests(), kDownloadAndDel);
    EXPECT_TRUE(prompter.Messages.empty());
}

TEST_F(Refresh, MergeWithoutPcFileMovesTheCopyThenDeletes) {
    ws.RefreshMode = 3;
    WriteCentral(kNewLines);
    // With no PC file in mode 3 the copy itself becomes the PC file, its lines given CR LF, and
    // the central file is then deleted.
    EXPECT_EQ(link.RefreshFromCentral().Outcome, RefreshOutcome::Moved);
    EXPECT_EQ(Pc(), Crlf(kNewLines));
    EXPECT_FALSE(std::filesystem::exists(ws.TempCentFile));
    EXPECT_FALSE(server.CentralFileExists());
    EXPECT_EQ(Requests(), kDownloadAndDel);
}

TEST_F(Refresh, MergeLeavesOutALastLineWithoutLineBreak) {
    WritePc(kPcLines);
    LoadPc();
    // The trailing "01.03.2024 10:06:00;A;5" has no line break, so it stays out of the PC file.
    WriteCentral(kNewLines + "01.03.2024 10:06:00;A;5");
    EXPECT_EQ(link.RefreshFromCentral().Outcome, RefreshOutcome::Merged);
    EXPECT_EQ(Pc(), kPcLines + Crlf(kNewLines));
}

TEST_F(Refresh, FirstFieldThatIsNoDateRefusesNothing) {
    WritePc(kPcLines);
    LoadPc();
    // The heading line's first field is no date, so the time check cannot refuse; the heading is
    // appended like any other line.
    const std::string central = "Zeit;Objekt;Wert;\n01.03.2024 08:00:00;A;1;\n";
    WriteCentral(central);
    EXPECT_EQ(link.RefreshFromCentral().Outcome, RefreshOutcome::Merged);
    EXPECT_EQ(Pc(), kPcLines + Crlf(central));
    EXPECT_TRUE(prompter.Messages.empty());
}

TEST_F(Refresh, OnlyOneLoadedEntryMeansNoTimeCheck) {
    // With one loaded entry there is no check: 08:00 after 10:00 still merges; the PC file's own
    // LF line stays and only the appended one gets CR LF.
    ws.RefreshMode = 3;
    WritePc("01.03.2024 10:00:00;A;1;\n");
    LoadPc();
    ASSERT_EQ(ws.HistCount, 1);
    WriteCentral("01.03.2024 08:00:00;A;2;\n");
    EXPECT_EQ(link.RefreshFromCentral().Outcome, RefreshOutcome::Merged);
    EXPECT_EQ(Pc(), "01.03.2024 10:00:00;A;1;\n01.03.2024 08:00:00;A;2;\r\n");
}

TEST_F(Refresh, EmptyCentralFileFetchesNothing) {
    for (int mode : {0, 2}) {
        ws.RefreshMode = mode;
        WritePc(kPcLines);
        WriteCentral("");
        // The log is cleared each round so Requests shows only this round's: a download and no
        // delete, as nothing came.
        server.ClearLog();
        EXPECT_EQ(link.RefreshFromCentral().Outcome, RefreshOutcome::NothingFetched);
        EXPECT_EQ(Pc(), kPcLines);
        EXPECT_TRUE(server.CentralFileExists());
        EXPECT_EQ(Requests(), kDownloadOnly);
    }
    EXPECT_TRUE(prompter.Messages.empty());
}

// Each fault leaves the PC file as it was, shows nothing and keeps the
// central file.
struct FaultCase {
    const char* Rule;
    // The refresh mode the fault is tried in.
    int Mode;
};

// Lets googletest print a case in its messages as its rule and mode.
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.Rule << ", mode " << c.Mode;
}

class Faults : public LinkFixture, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(Faults, LeaveThePcFileUnchangedAndSilent) {
    ws.RefreshMode = GetParam().Mode;
    WritePc(kPcLines);
    LoadPc();
    WriteCentral(kNewLines + kNewLines);
    server.SetFaults(GetParam().Rule);
    RefreshReport r = link.RefreshFromCentral();
    // The error text goes with a wrong outcome so the failure shows its cause.
    EXPECT_EQ(r.Outcome, RefreshOutcome::DownloadFailed) << r.Error;
    EXPECT_FALSE(r.Error.empty());
    EXPECT_EQ(Pc(), kPcLines);
    EXPECT_EQ(Central(), kNewLines + kNewLines);
    EXPECT_TRUE(prompter.Messages.empty());
    EXPECT_TRUE(display.MsgPn.empty());
    EXPECT_TRUE(display.Downloads.empty());
}

INSTANTIATE_TEST_SUITE_P(
    All, Faults,
    ::testing::Values(FaultCase{"404 file-head", 0}, FaultCase{"404 file-get", 2},
                      FaultCase{"500 file-head", 2}, FaultCase{"500 file-get", 1},
                      FaultCase{"stall file-get", 0}, FaultCase{"stall file-head", 3},
                      FaultCase{"stall-body file-get", 2}, FaultCase{"drop file-get", 0},
                      FaultCase{"drop file-get", 2}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores: "404 file-head" in mode 0
        // becomes "404_file_head_mode0".
        std::string name = std::string(info.param.Rule) + "_mode" + std::to_string(info.param.Mode);
        for (char& c : name)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST_F(Refresh, FailedDeleteShowsOnMsgPnAndTheHeadIsNotTakenTwice) {
    WritePc(kPcLines);
    LoadPc();
    WriteCentral(kNewLines);
    // The delete request fails: the lines are merged all the same, the failure shows in
    // DeleteFailed and on the message panel, and the central file keeps them.
    server.SetFaults("500 action-get 1");
    RefreshReport r = link.RefreshFromCentral();
    EXPECT_EQ(r.Outcome, RefreshOutcome::Merged);
    EXPECT_TRUE(r.DeleteFailed);
    EXPECT_EQ(display.MsgPn,
              std::vector<std::string>{"Error file access on central del file history.hst"});
    EXPECT_EQ(Pc(), kPcLines + Crlf(kNewLines));
    EXPECT_EQ(Central(), kNewLines);
    // Loads the grown PC file so the table holds the merged lines before the next refresh.
    LoadPc();

    // The control program goes on appending; the next refresh takes only
    // what is new, without a time check error, and then deletes.
    const std::string more = "01.03.2024 10:06:00;A;5;\n";
    WriteCentral(kNewLines + more);
    // The PC file still starts with the lines taken before; only `more` is appended, not kNewLines
    // a second time, and this time the delete succeeds.
    EXPECT_EQ(link.RefreshFromCentral().Outcome, RefreshOutcome::Merged);
    EXPECT_EQ(Pc(), kPcLines + Crlf(kNewLines + more));
    EXPECT_FALSE(server.CentralFileExists());
    EXPECT_TRUE(prompter.Messages.empty());
}

TEST_F(Refresh, SameHeadWithNothingNewOnlyRetriesTheDelete) {
    WritePc(kPcLines);
    LoadPc();
    WriteCentral(kNewLines);
    server.SetFaults("drop action-get 1");
    // The delete reply is dropped, so the central file keeps exactly the lines just merged.
    EXPECT_TRUE(link.RefreshFromCentral().DeleteFailed);
    LoadPc();
    // Nothing new behind the head already taken: the refresh appends nothing and only sends the
    // delete again, which now removes the central file.
    EXPECT_EQ(link.RefreshFromCentral().Outcome, RefreshOutcome::AlreadyMerged);
    EXPECT_EQ(Pc(), kPcLines + Crlf(kNewLines));
    EXPECT_FALSE(server.CentralFileExists());
}

TEST_F(Refresh, ModesFourAndFiveNeverAskTheCentralUnit) {
    for (int mode : {4, 5}) {
        ws.RefreshMode = mode;
        WritePc(kPcLines);
        WriteCentral(kNewLines);
        // In modes 4 and 5 the refresh is skipped, the button's checks pass and the reload reads
        // the PC file's 2 entries, with no request at any point.
        EXPECT_EQ(link.RefreshFromCentral().Outcome, RefreshOutcome::Skipped);
        EXPECT_EQ(link.RefreshFilesBtClick().Check, RefreshCheck::Passed);
        ReloadReport r = link.Reload(true);
        EXPECT_TRUE(r.Ran);
        EXPECT_EQ(r.HistCount, 2);
        EXPECT_EQ(Pc(), kPcLines);
    }
    EXPECT_TRUE(Requests().empty());
}

TEST_F(Refresh, EmptyPathSkipsTheRefresh) {
    WritePc(kPcLines);
    WriteCentral(kNewLines);
    // An empty native path skips the refresh even in mode 2; it is put back before the web path is
    // emptied, so the second call tests the web path alone.
    ws.NativePathCentEd.clear();
    EXPECT_EQ(link.RefreshFromCentral().Outcome, RefreshOutcome::Skipped);
    ws.NativePathCentEd = "/media/usb0/history.hst";
    ws.IPPathCentEd.clear();
    EXPECT_EQ(link.RefreshFromCentral().Outcome, RefreshOutcome::Skipped);
    EXPECT_TRUE(Requests().empty());
}

TEST_F(Refresh, RefreshButtonChecksAddressAndPathFirst) {
    ws.RefreshMode = 4;  // the checks pass without a request going out
    WritePc(kPcLines);
    // Three parts make no address: the check stops there with BadAddress.
    ws.IPAdrEd = "1.2.34";
    EXPECT_EQ(link.RefreshFilesBtClick().Check, RefreshCheck::BadAddress);
    ws.IPAdrEd = "1.2.3.4";
    // A bare "/" is refused as path; "/x" then passes.
    ws.IPPathCentEd = "/";
    EXPECT_EQ(link.RefreshFilesBtClick().Check, RefreshCheck::BadWebPath);
    ws.IPPathCentEd = "/x";
    EXPECT_EQ(link.RefreshFilesBtClick().Check, RefreshCheck::Passed);
    EXPECT_EQ(prompter.Texts(),
              (std::vector<std::string>{
                  "Keine gültige IP-Adresse, bitte geben Sie eine gültige IP-Adresse ein.",
                  "Ungültiger Zugriffspfad auf Zentrale."}));
    EXPECT_TRUE(Requests().empty());
    // In the PC modes the button reads what the control program appended.
    EXPECT_EQ(ws.HistCount, 2);
    EXPECT_EQ(repaints, 1);
}

TEST_F(Refresh, ReloadFetchesLoadsAndRepaints) {
    WritePc(kPcLines);
    LoadPc();
    WriteCentral(kNewLines);
    // All three flags are set beforehand; the reload clears every one of them.
    ws.FileChoice = ws.ReloadNeeded = ws.RedrawNeeded = true;
    ReloadReport r = link.Reload(true);
    EXPECT_EQ(r.Refresh.Outcome, RefreshOutcome::Merged);
    // 2 entries from the PC lines plus 2 merged ones give 4, shown with one repaint.
    EXPECT_EQ(r.HistCount, 4);
    EXPECT_EQ(ws.HistCount, 4);
    EXPECT_EQ(repaints, 1);
    EXPECT_FALSE(ws.FileChoice || ws.ReloadNeeded || ws.RedrawNeeded);
}

TEST_F(Refresh, ReloadOfAMissingPcFileSaysSo) {
    ws.RefreshMode = 4;
    // A missing PC file in mode 4 yields kCannotOpen and one message naming the path, and the
    // chart is still repainted once.
    EXPECT_EQ(link.Reload(true).HistCount, kCannotOpen);
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Datei nicht gefunden - " + ws.HistFile});
    EXPECT_EQ(repaints, 1);
}

TEST_F(Refresh, PageSwitchReloadsOrRepaintsByTheFlags) {
    WritePc(kPcLines);
    LoadPc();
    WriteCentral(kNewLines);

    // Only a display setting changed: repaint without reading the file.
    WritePc(kPcLines + "01.03.2024 11:00:00;A;9;\n");
    ws.RedrawNeeded = true;
    link.ViewPgShow();
    EXPECT_EQ(repaints, 1);
    // The file already holds a third line, yet the count stays 2: a repaint alone does not read
    // it.
    EXPECT_EQ(ws.HistCount, 2);
    EXPECT_TRUE(Requests().empty());

    // The view changed: reload without asking the central unit.
    ws.ReloadNeeded = true;
    link.ViewPgShow();
    // Now the third line is read; the call sets ViewChanged and sends nothing.
    EXPECT_EQ(ws.HistCount, 3);
    EXPECT_TRUE(ws.ViewChanged);
    EXPECT_TRUE(Requests().empty());

    // A file was chosen: fetch first.
    WritePc(kPcLines);
    LoadPc();
    ws.ReloadNeeded = ws.FileChoice = true;
    link.ViewPgShow();
    EXPECT_EQ(ws.HistCount, 4);
    EXPECT_FALSE(ws.FileChoice || ws.ReloadNeeded || ws.RedrawNeeded);
    // The full log is one download and one delete, as the two earlier page switches sent nothing.
    EXPECT_EQ(Requests(), kDownloadAndDel);
}

}  // namespace
}  // namespace chartlog::test
