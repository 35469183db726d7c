/*
 * Checks how a date and a time joined by "/" are split before parsing, and that history files
 * whose dates use "/" as their separator still load. BlankDateTimeJoins rewrites a text buffer in
 * place, so the first test compares that buffer with an expected string for each format setting.
 * The second test writes small files and runs them through LoadHistory, which covers the whole
 * path from file to table.
 */
#include <gtest/gtest.h>

#include "model/HistTime.h"
#include "model/HistoryReader.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

using namespace chartlog;

namespace {

// German conventions with only the date separator changed, so "14/09/2026" reads as day, month and
// year.
FormatSettings French() {
    FormatSettings fs = FormatSettings::German();
    fs.DateSeparator = '/';
    return fs;
}

TEST(HistTimeTest, OnlyTheSlashBeforeTheTimeJoins) {
    const struct {
        const char* In;
        FormatSettings Fs;
        const char* Out;
    } cases[] = {
        {"01.03.2024/10:06:00", FormatSettings::German(), "01.03.2024 10:06:00"},
        {"01/03/2024", FormatSettings::German(), "01 03 2024"},
        {"9/14/2026 01:49:00", FormatSettings::English(), "9/14/2026 01:49:00"},
        {"9/14/2026/1:49:00 PM", FormatSettings::English(), "9/14/2026 1:49:00 PM"},
        {"14/09/2026/01:49:00", French(), "14/09/2026 01:49:00"},
        {"14/09/2026", French(), "14/09/2026"},
        {"/", French(), "/"},
    };
    // Where "/" is not the date separator, every slash is blanked, as in "01/03/2024". Where it is
    // the separator, only the slash after the third date part goes, so "9/14/2026/1:49:00 PM"
    // keeps its first two.
    for (const auto& c : cases) {
        std::string s = c.In;
        BlankDateTimeJoins(s.data(), s.size(), c.Fs);
        EXPECT_EQ(s, c.Out) << c.In;
    }
}

// With the user's dates written with "/" every line was skipped as "no
// valid date", since each "/" was taken for the join of date and time.
TEST(HistTimeTest, HistoriesInSlashConventionsAreRead) {
    test::TempDir dir;
    for (const auto& [fs, text] :
         {std::pair{FormatSettings::English(),
                    "9/14/2026 01:49:00;A;1;\r\n9/14/2026/13:00:00;A;2;\r\n"},
          std::pair{French(), "14/09/2026 01:49:00;A;1,5;\r\n"}}) {
        Workspace ws;
        ws.FmtSettings = fs;
        ws.HistObjs.Add(std::make_unique<THistObj>("A"));
        ws.HistFile = dir.File("h.hst");
        test::WriteFile(ws.HistFile, text);
        test::ScriptedPrompter prompter;
        EXPECT_GT(LoadHistory(ws, prompter), 0) << text;
        // The streamed text is only built when the check fails, which is when Messages has an
        // element to index.
        EXPECT_TRUE(prompter.Messages.empty()) << prompter.Messages[0].Text;
        EXPECT_EQ(ws.Table[0].Time, EncodeDateTime(2026, 9, 14, 1, 49, 0));
    }
}

}  // namespace
