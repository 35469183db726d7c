// What a refresh leaves for the user: the replaced file kept when an
// overwrite shortens it, the status panel's text after a failure and after
// the next success, and "Letzter Download", against the stand-in.
#include <gtest/gtest.h>

#include <filesystem>

#include "LinkFixture.h"
#include "central/RefreshStatus.h"

namespace chartlog::test {
namespace {

const std::string kLong =
    "01.03.2024 09:00:00;A;1;\n"
    "01.03.2024 10:00:00;B;2;\n"
    "01.03.2024 11:00:00;A;3;\n";
const std::string kShort = "02.03.2024 08:00:00;A;7;\n";

bool StartsWith(const std::string& s, const std::string& head) {
    return s.rfind(head, 0) == 0;
}
bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

class Feedback : public LinkFixture {};

// Overwrite modes: a shorter copy keeps the replaced file as FILE.bak (one
// generation); a longer one keeps none. The reload shows the new file.
TEST_F(Feedback, ShorterOverwriteKeepsTheReplacedFile) {
    ws.RefreshMode = 1;
    const std::string bak = ws.HistFile + ".bak";
    WritePc(kLong);
    LoadPc();
    WriteCentral(kShort);
    ReloadReport r = link.Reload(true);
    EXPECT_EQ(r.Refresh.Outcome, RefreshOutcome::Overwritten);
    EXPECT_EQ(r.Refresh.BackupFile, bak);
    EXPECT_EQ(Pc(), kShort);
    EXPECT_EQ(ReadFile(bak), kLong);
    EXPECT_EQ(ws.HistCount, 1);
    ASSERT_FALSE(display.Status.empty());
    EXPECT_NE(display.Status.back().find(bak), std::string::npos) << display.Status.back();

    // A longer copy replaces without a backup; the old one stays as it was
    // and the panel is cleared.
    WriteCentral(kLong);
    EXPECT_EQ(link.Reload(true).Refresh.BackupFile, "");
    EXPECT_EQ(Pc(), kLong);
    EXPECT_EQ(ReadFile(bak), kLong);
    EXPECT_EQ(display.Status.back(), "");
    EXPECT_EQ(ws.HistCount, 3);

    // The next shorter one replaces the backup: one generation.
    WriteCentral("03.03.2024 08:00:00;B;1;\n03.03.2024 09:00:00;B;0;\n");
    link.Reload(true);
    EXPECT_EQ(ReadFile(bak), kLong);
    WriteCentral(kShort);
    link.Reload(true);
    EXPECT_EQ(ReadFile(bak), "03.03.2024 08:00:00;B;1;\n03.03.2024 09:00:00;B;0;\n");
    for (const auto& e : std::filesystem::directory_iterator(pc.Path()))
        EXPECT_EQ(e.path().string().find(".part"), std::string::npos) << e.path();
}

// A failure says so in German with its cause, and the PC file is as it was;
// the next success clears the panel, also the English text of a failed
// delete.
TEST_F(Feedback, FailureIsShownUntilTheNextSuccess) {
    struct Case {
        const char* Name;
        std::string Faults;
        std::string Central;
        int Mode;
        std::string Cause;  // a part of the text
    } cases[] = {
        {"stopped", "", "", 2, "nicht erreichbar"},
        {"500", "500 file-head", kShort, 0, "HTTP-Status 500"},
        {"cut", "cut file-get 1", kLong, 0, "brach ab"},
        {"dropped", "drop file-get 1", kLong, 2, "brach ab"},
        {"no complete line", "", "02.03.2024 08:00:00;A;7;", 0, "keine vollständige Zeile"},
        {"missing in overwrite mode", "404 file", kShort, 1, "404"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ws.RefreshMode = c.Mode;
        WritePc(kLong);
        LoadPc();
        const std::string address = ws.IPAdrEd;
        if (std::string(c.Name) == "stopped") ws.IPAdrEd = "127.0.0.1:1";
        WriteCentral(c.Central);
        server.SetFaults(c.Faults);
        display.Status.clear();
        link.Reload(true);
        ASSERT_EQ(display.Status.size(), 1u);
        const std::string& text = display.Status[0];
        EXPECT_TRUE(StartsWith(text, "Aktualisierung fehlgeschlagen – ")) << text;
        EXPECT_TRUE(EndsWith(text, " – nichts geändert")) << text;
        EXPECT_NE(text.find(c.Cause), std::string::npos) << text;
        EXPECT_EQ(Pc(), kLong);
        EXPECT_FALSE(std::filesystem::exists(ws.HistFile + ".bak"));

        ws.IPAdrEd = address;
        server.SetFaults("");
        WriteCentral(c.Mode < 2 ? kLong : "01.03.2024 12:00:00;B;5;\n");
        link.Reload(true);
        EXPECT_EQ(display.Status.back(), "");
    }
}

// A failed delete keeps its own text; the next refresh that succeeds
// clears it.
TEST_F(Feedback, DeleteTextGoesWithTheNextSuccess) {
    WritePc(kLong);
    LoadPc();
    WriteCentral("01.03.2024 12:00:00;B;5;\n");
    server.SetFaults("500 action");
    link.Reload(true);
    ASSERT_EQ(display.MsgPn.size(), 1u);
    EXPECT_TRUE(display.Status.empty());
    server.SetFaults("");
    link.Reload(true);
    EXPECT_EQ(display.Status, std::vector<std::string>{""});
}

// "Letzter Download" names the history file's download only: not the
// delete's reply, not a download that broke off.
TEST_F(Feedback, LastDownloadIsTheLastCompletedOne) {
    WritePc(kLong);
    LoadPc();
    const std::string central = "01.03.2024 12:00:00;B;5;\n01.03.2024 12:01:00;B;6;\n";
    WriteCentral(central);
    link.Reload(true);
    EXPECT_FALSE(server.CentralFileExists());
    ASSERT_EQ(display.Downloads.size(), 1u);
    EXPECT_EQ(display.Downloads[0].Bytes, static_cast<long long>(central.size()));

    WriteCentral(kLong);
    server.SetFaults("drop file-get 1");
    link.Reload(true);
    server.SetFaults("stall-body file-get 1");
    link.Reload(true);
    EXPECT_EQ(display.Downloads.size(), 1u);
}

// A central file that opens with a byte-order mark: its lines are appended
// without it (in the middle of the PC file it would spoil a line).
TEST_F(Feedback, MergeLeavesOutAByteOrderMark) {
    WritePc(kLong);
    LoadPc();
    WriteCentral(
        "\xEF\xBB\xBF"
        "01.03.2024 12:00:00;B;5;\n");
    EXPECT_EQ(link.Reload(true).Refresh.Outcome, RefreshOutcome::Merged);
    EXPECT_EQ(Pc(), kLong + "01.03.2024 12:00:00;B;5;\r\n");
    EXPECT_EQ(ws.HistCount, 4);
}

TEST(RefreshStatus, PlainSuccessesAndQuietOutcomesClearThePanel) {
    RefreshReport r;
    for (RefreshOutcome o :
         {RefreshOutcome::Skipped, RefreshOutcome::NothingFetched, RefreshOutcome::Merged,
          RefreshOutcome::Moved, RefreshOutcome::AlreadyMerged, RefreshOutcome::Overwritten}) {
        r.Outcome = o;
        EXPECT_EQ(RefreshStatusText(r, 2), std::optional<std::string>("")) << int(o);
    }
    // Right after a delete the central unit has no file: nothing is new.
    r.Outcome = RefreshOutcome::DownloadFailed;
    r.HttpStatus = 404;
    EXPECT_EQ(RefreshStatusText(r, 3), std::optional<std::string>(""));
    // Another refresh of this window runs: it will say how it went.
    r = {};
    r.Outcome = RefreshOutcome::Busy;
    EXPECT_EQ(RefreshStatusText(r, 1), std::nullopt);
}

}  // namespace
}  // namespace chartlog::test
