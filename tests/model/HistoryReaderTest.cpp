#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "HistReference.h"
#include "model/FieldOf.h"
#include "model/HistoryReader.h"
#include "model/history/LineScanner.h"
#include "platform/AddressSpace.h"
#include "platform/Ansi.h"
#include "platform/Convert.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

using namespace chartlog;
using namespace chartlog::test;

using HistoryReaderTest = HistoryFixture;

TEST(FieldOfTest, SplitsAtOneSeparator) {
    EXPECT_EQ(FieldOf("a;;z", 2, ';'), "");
    EXPECT_EQ(FieldOf("a;;z", 3, ';'), "z");
    EXPECT_EQ(FieldOf("a;b", 5, ';'), "");
    EXPECT_EQ(FieldOf("abz", 1, ';'), "abz");
    EXPECT_EQ(FieldOf("a;b;", 3, ';'), "");
    EXPECT_EQ(FieldOf("", 1, ';'), "");
    EXPECT_EQ(FieldOf("x&y", 2, '&'), "y");
}

TEST_F(HistoryReaderTest, ReadsTheFieldsOfALine) {
    View({"Heizung", "Licht Flur"});
    ASSERT_EQ(Load("12.03.2019/14:05:00;Licht Flur;1;(1)\n"
                   "12.03.2019 14:06:00;LICHT flur;0;\r\n"
                   "12.03.2019 14:07:00;Heizung;21.5;\n"
                   "12.03.2019 14:08:00;Heizung;21,5;\n"
                   "12.03.2019 14:09:00;Heizung;7;(12\n"
                   "12.03.2019 14:10:00;Heizung;7;()\n"
                   "12.03.2019 14:11:00;Heizung;kaputt\n"
                   "12.03.2019 14:12:00;Heizung;(3);x;9\n"),
              8);
    EXPECT_DOUBLE_EQ(At(0).Time, EncodeDateTime(2019, 3, 12, 14, 5, 0));
    EXPECT_EQ(At(0).ObjIdx, 1);
    EXPECT_EQ(At(0).Value, 1.0);
    EXPECT_EQ(At(1).ObjIdx, 1);  // letter case does not matter
    EXPECT_EQ(At(2).ObjIdx, 0);
    EXPECT_EQ(At(2).Value, 21.5);  // "." taken for the decimal comma
    EXPECT_EQ(At(3).Value, 21.5);
    EXPECT_EQ(At(4).Value, 1.0);  // "(12": what lies between first and last
    EXPECT_EQ(At(5).Value, 0.0);
    EXPECT_EQ(At(6).Value, 0.0);
    EXPECT_EQ(At(7).Value, 0.0);  // field 4 "x" is no bracket; field 3 "(3)" no number
    EXPECT_TRUE(prompter.Messages.empty());
    EXPECT_TRUE(ws.TimesRising);
}

// A byte-order mark some editors write opens the file, not its first line;
// only at the very start.
TEST_F(HistoryReaderTest, ByteOrderMarkAtTheStartIsSkipped) {
    View({"Heizung"});
    ASSERT_EQ(Load("\xEF\xBB\xBF"
                   "12.03.2019 14:05:00;Heizung;1;\n"
                   "\xEF\xBB\xBF"
                   "12.03.2019 14:06:00;Heizung;2;\n"),
              1);
    EXPECT_EQ(At(0).Value, 1.0);
    ASSERT_EQ(prompter.Texts().size(), 1u);
    EXPECT_NE(prompter.Texts()[0].find("(1 Zeile"), std::string::npos) << prompter.Texts()[0];
    EXPECT_EQ(Load("\xEF\xBB\xBF"), 0);  // no line: "Datei nicht gefunden"
}

TEST_F(HistoryReaderTest, DecimalPointSettings) {
    ws.FmtSettings = FormatSettings::English();
    ws.FmtSettings.DateSeparator = '.';
    ws.FmtSettings.Order = DateOrder::DMY;
    View({"T"});
    ASSERT_EQ(Load("12.03.2019 14:05:00;T;21.5\n12.03.2019 14:05:01;T;21,5\n"), 2);
    EXPECT_EQ(At(0).Value, 21.5);
    EXPECT_EQ(At(1).Value, 0.0);
}

TEST_F(HistoryReaderTest, OnlyViewObjectsTakeRoom) {
    View({"B"});
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += std::string("01.01.2024 10:00:00;") + (i % 100 == 0 ? "b" : "A") + ";1\n";
    EXPECT_EQ(Load(text), 10);
    // Memory is committed for what was stored, not for the file's lines.
    EXPECT_GE(ws.Table.Room(), 10u);
    EXPECT_LT(ws.Table.Room() * sizeof(THistEntry), 2 * MemoryPageSize());
}

TEST_F(HistoryReaderTest, MissingOrEmptyFileSaysSo) {
    View({"T"});
    ws.HistFile = dir.File("nope.hst");
    EXPECT_LT(LoadHistory(ws, prompter), 1);
    EXPECT_FALSE(ws.Table.Exists());
    EXPECT_EQ(Load("\n\r\n\n"), 0);
    EXPECT_EQ(Load("12.03.2019 14:05:00;T;1"), 0);  // no line feed: not a line
    ws.HistFile = "";
    LoadHistory(ws, prompter);
    ASSERT_EQ(prompter.Messages.size(), 4u);
    EXPECT_EQ(prompter.Messages[0].Text, "Datei nicht gefunden - " + dir.File("nope.hst"));
    EXPECT_EQ(prompter.Messages[0].Type, MsgType::Error);
    EXPECT_EQ(prompter.Messages[3].Text, "Datei nicht gefunden - ");
}

TEST_F(HistoryReaderTest, BadDateLinesAreSkippedAndReportedOnce) {
    View({"T"});
    ASSERT_EQ(Load("Datum;Objekt;Wert\n"
                   "12.03.2019 14:05:00;T;1\n"
                   "30.12.1899 00:00:00;T;5\n"  // day 0: skipped silently
                   "12.03.2019 14:;T;2\n"
                   "12.03.2019 14:06:00;T;3\n"
                   "Datum;T;4\n"),
              2);
    EXPECT_EQ(At(1).Value, 3.0);
    ASSERT_EQ(prompter.Messages.size(), 1u);
    EXPECT_EQ(prompter.Messages[0].Text,
              "'Datum' ist keine gültige Datums- und Uhrzeitangabe (3 Zeilen übersprungen)");
    EXPECT_EQ(Load("12.03.2019 14:05:00;T;1\nxx;T;1\n"), 1);
    EXPECT_EQ(prompter.Messages.back().Text,
              "'xx' ist keine gültige Datums- und Uhrzeitangabe (1 Zeile übersprungen)");
}

// The message copied the bad field whole: a 10 MB field made a 10 MB
// message, and "ESC [2J" in it cleared the terminal it was printed on.
TEST_F(HistoryReaderTest, TheSkippedLinesMessageQuotesTheFieldShortAndHarmless) {
    View({"T"});
    Load("\x1b[2J" + std::string(10'000'000, 'x') + ";T;1\n12.03.2019 14:05:00;T;1\n");
    ASSERT_EQ(prompter.Messages.size(), 1u);
    EXPECT_EQ(
        prompter.Messages[0].Text,
        "'\\x1B[2J" + std::string(36, 'x') +
            "\xE2\x80\xA6' ist keine gültige Datums- und Uhrzeitangabe (1 Zeile übersprungen)");
}

// A folder or a file that may not be read was reported as missing.
TEST_F(HistoryReaderTest, AFolderOrAnUnreadableFileIsNotCalledMissing) {
    View({"T"});
    ws.HistFile = dir.Path().string();
    LoadHistory(ws, prompter);
    EXPECT_EQ(prompter.Messages.back().Text, "Ordner statt Datei - " + ws.HistFile);

    ws.HistFile = dir.File("gesperrt.hst");
    WriteFile(ws.HistFile, "12.03.2019 14:05:00;T;1\n");
    namespace fs = std::filesystem;
    fs::permissions(ws.HistFile, fs::perms::none);
    // Someone who may read every file (an administrator) reads it all the same.
    if (!std::ifstream(ws.HistFile)) {
        LoadHistory(ws, prompter);
        EXPECT_EQ(prompter.Messages.back().Text,
                  "Datei kann nicht gelesen werden - " + ws.HistFile);
    }
    fs::permissions(ws.HistFile, fs::perms::owner_all);
}

TEST_F(HistoryReaderTest, FallingTimesAreNoted) {
    View({"T"});
    Load("27.10.2024 02:59:00;T;1\n27.10.2024 02:01:00;T;2\n");
    EXPECT_FALSE(ws.TimesRising);
    Load("27.10.2024 02:01:00;T;1\n27.10.2024 02:01:00;T;2\n");
    EXPECT_TRUE(ws.TimesRising);
}

TEST_F(HistoryReaderTest, LinesAddedBetweenPassesFillOnlyTheSpareRoom) {
    View({"T"});
    WriteFile(dir.File("h.hst"), "12.03.2019 14:05:00;T;1\n");
    HistReadResult count = ReadHistFile(ws, dir.File("h.hst"), 0);
    ASSERT_EQ(count.Count, 1);
    std::string more;
    for (int i = 0; i < 5; ++i) more += "12.03.2019 14:05:0" + std::to_string(i) + ";T;1\n";
    WriteFile(dir.File("h.hst"), more);
    std::vector<THistEntry> table(3);
    EXPECT_EQ(ReadHistFile(ws, dir.File("h.hst"), 1, table.data(), 3).Count, 3);
}

// A file read in several chunks by both workers gives the table, count and
// message of reading it line by line, with the parse every processor runs
// and with the fastest this one has.
TEST_F(HistoryReaderTest, LoadEqualsLineByLine) {
    AddReferenceView(ws);
    std::mt19937 rng(7);
    const std::string text = GenerateHistory(rng, 3u << 20);
    const ReferenceLoad ref = ReadLineByLine(text, ws);
    ASSERT_GT(ref.BadDates, 0);
    ASSERT_FALSE(ref.Rising);  // the repeated hour of the clock change
    struct BestAgain {
        ~BestAgain() { SetScanLevel(ScanLevel::Best); }
    } restore;
    for (const ScanLevel level : {ScanLevel::Baseline, ScanLevel::Best}) {
        SCOPED_TRACE(level == ScanLevel::Best ? "best parse" : "baseline parse");
        SetScanLevel(level);
        prompter.Messages.clear();
        ws.Table.Mark = {};  // a whole load, not a reload of the same file
        Load(text);
        ExpectTable(ref, 0);
    }
}
