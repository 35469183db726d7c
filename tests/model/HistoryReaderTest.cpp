#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "model/FieldOf.h"
#include "model/HistoryReader.h"
#include "platform/Ansi.h"
#include "platform/Convert.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

using namespace chartlog;
using chartlog::test::ScriptedPrompter;
using chartlog::test::TempDir;
using chartlog::test::WriteFile;

namespace {

class HistoryReaderTest : public ::testing::Test {
protected:
    void View(std::initializer_list<const char*> names) {
        for (auto n : names) ws.HistObjs.Add(std::make_unique<THistObj>(n));
    }
    int Load(const std::string& content) {
        ws.HistFile = dir.File("history.hst");
        WriteFile(ws.HistFile, content);
        return LoadHistory(ws, prompter);
    }
    const THistEntry& At(int i) const { return ws.Table[static_cast<size_t>(i)]; }

    TempDir dir;
    Workspace ws;
    ScriptedPrompter prompter;
};

}  // namespace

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
    EXPECT_EQ(ws.Table.Room(), 1002u);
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

// A file large enough to be read in many chunks by both workers gives the
// same table as reading it line by line.
TEST_F(HistoryReaderTest, ChunkedReadEqualsLineByLine) {
    View({"OBJ1", "obj3", "Obj5"});
    std::mt19937 rng(7);
    std::string text;
    TDateTime t = EncodeDateTime(2024, 10, 20, 0, 0, 0);
    while (text.size() < 13u << 20) {
        t += (rng() % 120) / 86400.0;
        int obj = static_cast<int>(rng() % 8);
        std::string line = DateTimeToStr(t, ws.FmtSettings) + ";OBJ" + std::to_string(obj) + ";" +
                           std::to_string(rng() % 1000) + "," + std::to_string(rng() % 10);
        if (obj == 5) line += ";(" + std::to_string(rng() % 3) + ")";
        if (rng() % 50 == 0) line += "\r";
        text += line + "\n";
        if (rng() % 1000 == 0) text += "\n";
    }
    Load(text);
    std::vector<THistEntry> expected;
    size_t p = 0;
    for (size_t lf; (lf = text.find('\n', p)) != std::string::npos; p = lf + 1) {
        std::string line = text.substr(p, lf - p);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        int idx = ws.HistObjs.IndexOf(FieldOf(line, 2, ';'));
        if (idx < 0) continue;
        std::string_view f4 = FieldOf(line, 4, ';');
        double v = f4.empty() ? ReadFloat(FieldOf(line, 3, ';'), ws.FmtSettings)
                              : StrToInt(f4.substr(1, f4.size() - 2));
        expected.push_back({StrToDateTime(FieldOf(line, 1, ';'), ws.FmtSettings), idx, v});
    }
    ASSERT_EQ(ws.HistCount, static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(At(static_cast<int>(i)).Time, expected[i].Time) << i;
        ASSERT_EQ(At(static_cast<int>(i)).ObjIdx, expected[i].ObjIdx) << i;
        ASSERT_EQ(At(static_cast<int>(i)).Value, expected[i].Value) << i;
    }
    EXPECT_TRUE(ws.TimesRising);
}
