// The live follow of the history file on real files: what each change of
// the file makes it read (the appended lines, or the whole file), that the
// table then equals a whole load of the file, and that it waits for a
// running reload and does not repeat a note the user has seen.
#include "central/HistFollow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <tuple>
#include <vector>

#include "LinkFixture.h"
#include "model/HistoryReader.h"
#include "platform/Files.h"
#include "platform/FormatSettings.h"
#include "support/TempDir.h"

namespace chartlog::test {
namespace {

namespace fs = std::filesystem;

// Lines of "A" and "B", a minute apart from `first` on; long enough to
// reach well past the block whose hash the appending reload checks.
std::string Lines(int first, int count) {
    std::string text;
    for (int i = first; i < first + count; ++i) {
        char line[64];
        std::snprintf(line, sizeof line, "%02d.03.2024 %02d:%02d:00;%s;%d;\n", 1 + i / 1440,
                      i / 60 % 24, i % 60, i % 2 ? "B" : "A", i);
        text += line;
    }
    return text;
}

using Entries = std::vector<std::tuple<double, int, double>>;

Entries TableOf(const Workspace& ws) {
    Entries e;
    for (int i = 0; i < ws.HistCount; ++i)
        e.emplace_back(ws.Table[i].Time, ws.Table[i].ObjIdx, ws.Table[i].Value);
    return e;
}

// A link on a history file in a temporary folder with the view "A", "B";
// no central unit is asked.
class HistFollowTest : public ::testing::Test {
protected:
    HistFollowTest() {
        ws.FmtSettings = FormatSettings::German();
        ws.HistObjs.Add(std::make_unique<THistObj>("A"));
        ws.HistObjs.Add(std::make_unique<THistObj>("B"));
        ws.HistFile = pc.File("history.hst");
        ws.FirstShow = false;
    }

    void WritePc(const std::string& text) const { WriteFile(ws.HistFile, text); }
    void LoadPc() {
        LoadHistory(ws, prompter);
        prompter.Messages.clear();
    }

    void Append(const std::string& text) const {
        std::ofstream(ToFsPath(ws.HistFile), std::ios::binary | std::ios::app) << text;
    }
    // Writes `text` beside the file and renames it over the file.
    void RenameOver(const std::string& text) const {
        const std::string temp = ws.HistFile + ".neu";
        WriteFile(temp, text);
        ASSERT_TRUE(RenameFile(temp, ws.HistFile));
    }
    // What a whole load of the file as it is now puts into the table.
    Entries WholeLoad() {
        Workspace fresh;
        fresh.FmtSettings = ws.FmtSettings;
        fresh.HistObjs.Add(std::make_unique<THistObj>("A"));
        fresh.HistObjs.Add(std::make_unique<THistObj>("B"));
        fresh.HistFile = ws.HistFile;
        ScriptedPrompter quiet;
        LoadHistory(fresh, quiet);
        return TableOf(fresh);
    }

    TempDir pc;
    Workspace ws;
    NativeHttpClient http{kTestTimeoutMs, kTestTimeoutMs};
    ScriptedPrompter prompter;
    RecordingDisplay display;
    int repaints = 0;
    CentralLink link{ws, http, prompter, display, [this] { ++repaints; }};
    HistFollow follow{ws, link};
};

struct Step {
    const char* What;
    std::function<void()> Edit;
    FollowStep Expect;
};

const std::string kStart = Lines(0, 4000);  // about 100 KB

class FollowCases : public HistFollowTest {
public:
    void Run(const std::vector<Step>& steps) {
        WritePc(kStart);
        LoadPc();
        ASSERT_EQ(follow.Look(), FollowStep::Unchanged);
        for (const Step& s : steps) {
            const int repaintsBefore = repaints;
            const int countBefore = ws.HistCount;
            s.Edit();
            EXPECT_EQ(follow.Look(), s.Expect) << s.What;
            if (s.Expect == FollowStep::Missing || s.Expect == FollowStep::Unchanged) {
                EXPECT_EQ(ws.HistCount, countBefore) << s.What;
                EXPECT_EQ(repaints, repaintsBefore) << s.What;
                continue;
            }
            if (ws.HistCount != countBefore || s.Expect == FollowStep::LoadedWhole) {
                EXPECT_EQ(repaints, repaintsBefore + 1) << s.What;
            }
            EXPECT_EQ(TableOf(ws), WholeLoad()) << s.What;
            // Nothing more until the file changes again.
            EXPECT_EQ(follow.Look(), FollowStep::Unchanged) << s.What;
        }
        EXPECT_TRUE(prompter.Messages.empty());
    }
};

TEST_F(FollowCases, AppendedLinesAreRead) {
    Run({{"one line", [this] { Append(Lines(4000, 1)); }, FollowStep::Appended},
         {"many lines", [this] { Append(Lines(4001, 500)); }, FollowStep::Appended}});
}

TEST_F(FollowCases, ALineIsTakenOnceComplete) {
    const std::string line = Lines(4000, 1);
    Run({{"half a line", [&] { Append(line.substr(0, 20)); }, FollowStep::Appended},
         {"its end", [&] { Append(line.substr(20)); }, FollowStep::Appended}});
    EXPECT_EQ(ws.HistCount, 4001);
}

TEST_F(FollowCases, AFileRenamedOverIsReadWhole) {
    // The same last bytes (the block the appending reload compares) and
    // more lines, but another first line: only the file's identity tells.
    std::string other = kStart;
    other.replace(other.find(";A;0;"), 5, ";A;7;");
    Run({{"renamed over", [&] { RenameOver(other + Lines(4000, 3)); }, FollowStep::LoadedWhole}});
    EXPECT_EQ(ws.Table[0].Value, 7.0);
}

TEST_F(FollowCases, AShortenedFileIsReadWhole) {
    Run({{"shortened", [this] { fs::resize_file(ToFsPath(ws.HistFile), 5000); },
          FollowStep::LoadedWhole},
         {"and grown", [this] { Append("\n" + Lines(5000, 2)); }, FollowStep::Appended}});
}

TEST_F(FollowCases, AFileRewrittenInPlaceIsReadWhole) {
    // As long as before, its last line changed, written a second later.
    Run({{"rewritten",
          [this] {
              std::string text = kStart;
              text.replace(text.rfind(";3999;"), 6, ";3998;");
              const auto written = fs::last_write_time(ToFsPath(ws.HistFile));
              std::ofstream(ToFsPath(ws.HistFile), std::ios::binary | std::ios::in) << text;
              fs::last_write_time(ToFsPath(ws.HistFile), written + std::chrono::seconds(1));
          },
          FollowStep::LoadedWhole}});
    EXPECT_EQ(ws.Table[ws.HistCount - 1].Value, 3998.0);
}

TEST_F(FollowCases, ADeletedFileIsWaitedForAndReadWholeWhenBack) {
    Run({{"deleted", [this] { DeleteFile(ws.HistFile); }, FollowStep::Missing},
         {"made anew, empty", [this] { WriteFile(ws.HistFile, ""); }, FollowStep::Unchanged},
         {"its first line", [this] { Append(Lines(9000, 1)); }, FollowStep::LoadedWhole},
         {"its second", [this] { Append(Lines(9001, 1)); }, FollowStep::Appended}});
    EXPECT_EQ(ws.HistCount, 2);
}

// A reload or refresh that runs is left to finish; the follow reads after it.
TEST_F(HistFollowTest, WaitsForARunningReload) {
    WritePc(Lines(0, 10));
    LoadPc();
    std::vector<FollowStep> inside;
    std::function<void()> repaint;
    CentralLink busyLink{ws, http, prompter, display, [&] { repaint(); }};
    HistFollow busyFollow{ws, busyLink};
    repaint = [&] { inside.push_back(busyFollow.Look()); };
    Append(Lines(10, 1));
    busyLink.Reload(false);
    EXPECT_EQ(inside, std::vector<FollowStep>{FollowStep::Waiting});
    repaint = [] {};
    // The reload read the line already: nothing is left for the follow.
    EXPECT_EQ(busyFollow.Look(), FollowStep::Unchanged);
    // A view change waits for the chart page's reload.
    Append(Lines(11, 1));
    ws.ReloadNeeded = true;
    EXPECT_EQ(busyFollow.Look(), FollowStep::Waiting);
    ws.ReloadNeeded = false;
    EXPECT_EQ(busyFollow.Look(), FollowStep::Appended);
    EXPECT_EQ(ws.HistCount, 12);
}

// The note about lines skipped for their date is not shown again for each
// appended line, only when more were skipped.
TEST_F(HistFollowTest, ANoteIsNotRepeated) {
    WritePc("kein Datum;A;1;\n" + Lines(0, 3));
    LoadHistory(ws, prompter);
    ASSERT_EQ(prompter.Messages.size(), 1u);
    EXPECT_EQ(follow.Look(), FollowStep::Unchanged);
    Append(Lines(3, 1));
    EXPECT_EQ(follow.Look(), FollowStep::Appended);
    EXPECT_EQ(prompter.Messages.size(), 1u);
    Append("auch kein Datum;A;1;\n");
    EXPECT_EQ(follow.Look(), FollowStep::Appended);
    ASSERT_EQ(prompter.Messages.size(), 2u);
    EXPECT_NE(prompter.Messages[1].Text.find("2 Zeilen"), std::string::npos);
}

}  // namespace
}  // namespace chartlog::test
