// The statistics of a row: a small installation worked out by hand, with
// its readout lines, command-line table and CSV byte for byte; the plain
// reference on generated histories and on the demo across the autumn clock
// change; where the clock changes; the duration and share texts.
#include <gtest/gtest.h>

#include <random>

#include "StatisticsReference.h"
#include "chart/ElapsedClock.h"
#include "chart/RowStatistics.h"
#include "chart/StatisticsText.h"
#include "demogen/Generator.h"
#include "model/HistReference.h"
#include "model/HistoryReader.h"
#include "model/ProjectReader.h"
#include "model/ValueAt.h"
#include "model/ViewFile.h"
#include "platform/Convert.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

using namespace chartlog;
using namespace chartlog::test;

namespace {

// TDateTime counts days, so an hour is 1/24 and a minute 1/1440 of a unit; every duration below is
// expressed in these day fractions.
constexpr TDateTime kHour = 1.0 / 24;
constexpr TDateTime kMinute = 1.0 / 1440;
// Durations come from differences of moments near 45,000 days: 0.1 ms.
constexpr TDateTime kTol = 1e-9;

// Copies the entries straight into the table and sets HistCount to the number used. The clock
// tests later lower and restore HistCount, so only HistCount, not the allocated size, decides how
// many entries the code under test reads.
void SetEntries(Workspace& ws, const std::vector<THistEntry>& entries) {
    ws.Table.Allocate(entries.size() + 2);
    std::copy(entries.begin(), entries.end(), ws.Table.Data());
    ws.HistCount = static_cast<int>(entries.size());
}

// Kind is built from the bare character. A non-empty main name draws the object into that object's
// row instead of giving it its own row. The returned reference is taken from the list after the
// move, so callers can keep setting fields on the stored object.
THistObj& Add(Workspace& ws, const char* name, const char* descr, char kind,
              const char* main = "") {
    auto o = std::make_unique<THistObj>(name);
    o->Descr = descr;
    o->Kind = ObjKind{kind};
    o->MainObj = main;
    ws.HistObjs.Add(std::move(o));
    return ws.HistObjs[ws.HistObjs.Count() - 1];
}

// Every row of the view against the reference.
void ExpectRowsMatchReference(const Workspace& ws, const StatsPeriod& p, const std::string& what) {
    // Each comparison syncs a fresh index and clock from the workspace, so it sees the table
    // exactly as the test left it.
    ValueIndex index;
    index.Sync(ws);
    ElapsedClock clock;
    clock.Sync(ws);
    const std::vector<RowStatistics> rows = ComputeViewStatistics(ws, index, clock, p);
    // The view yields one row per object without a main object, in list order. r walks the rows
    // alongside those objects, and the final check catches extra rows.
    size_t r = 0;
    for (int i = 0; i < ws.HistObjs.Count(); ++i) {
        if (!ws.HistObjs[i].MainObj.empty()) continue;
        ASSERT_LT(r, rows.size());
        ExpectSameStatistics(rows[r++], ReferenceRowStatistics(ws, ShowObjectsFor(ws, i), p),
                             what + ", row " + ws.HistObjs[i].Name);
    }
    EXPECT_EQ(r, rows.size());
}

// A valve with a temperature drawn into its row, a window contact and a door
// bell (a pulse of 30 s) on 5 March 2024, counted until 18:00.
class HandStatisticsTest : public ::testing::Test {
protected:
    // Entries read as time, object position (0 valve, 1 temperature, 2 window, 3 bell) and value.
    // The order mixes a carried-in value, an invalid time, equal times, a repeated state and
    // entries after now.
    HandStatisticsTest() {
        Add(ws, "VENTIL BAD", "Heizungsventil Bad", 'N');
        Add(ws, "TEMP BAD", "Temperatur Bad", 'N', "VENTIL BAD").Decimals = 1;
        THistObj& window = Add(ws, "FENSTER BAD", "Fenster Bad", 'U');
        window.States = "zu;gekippt;offen;";
        window.MaxVal = 3;
        THistObj& bell = Add(ws, "KLINGEL", "T\xFCrklingel", 'U');
        bell.States = "Ruhe;Klingeln;";
        bell.MaxVal = 2;
        bell.Bi = 1;
        bell.Allv = 3;
        SetEntries(ws, {
                           {T(4, 22, 0), 0, 20},  // carried into the day
                           {T(4, 23, 0), 2, 0},
                           {0, 0, 999},  // a line without a valid time
                           {T(5, 3, 0), 1, 21.0},
                           {T(5, 6, 0), 0, 80},
                           {T(5, 8, 0), 2, 2},
                           {T(5, 8, 30), 2, 2},  // the same state again
                           {T(5, 9, 0), 0, 0},
                           {T(5, 10, 0), 3, 1},
                           {T(5, 10, 0, 20), 3, 1},  // rung again during the pulse
                           {T(5, 12, 0), 1, 22.5},
                           {T(5, 12, 0), 1, 19.5},  // the same second: file order
                           {T(5, 14, 32), 2, 0},
                           {T(5, 17, 59, 50), 3, 1},  // rings on past now
                           {T(5, 20, 0), 0, 50},      // after now
                       });
        // Both the index and the clock are synced once here, after the entries are set; Row and
        // View rely on them.
        index.Sync(ws);
        clock.Sync(ws);
    }
    static TDateTime T(int day, int h, int m, int s = 0) {
        return EncodeDateTime(2024, 3, day, h, m, s);
    }
    RowStatistics Row(int i) const {
        return ComputeRowStatistics(ws, index, clock, ShowObjectsFor(ws, i), kPeriod);
    }
    std::vector<RowStatistics> View() const {
        return ComputeViewStatistics(ws, index, clock, kPeriod);
    }

    // The period runs from 00:00 to midnight, but now is 18:00, so counting stops at 18:00 and the
    // span is 18 h.
    const StatsPeriod kPeriod{T(5, 0, 0), T(6, 0, 0), T(5, 18, 0)};
    Workspace ws;
    ValueIndex index;
    ElapsedClock clock;
};

}  // namespace

TEST_F(HandStatisticsTest, NumbersByHand) {
    const RowStatistics valveRow = Row(0);
    EXPECT_EQ(valveRow.From, T(5, 0, 0));
    EXPECT_EQ(valveRow.End, T(5, 18, 0));
    EXPECT_NEAR(valveRow.Span, 18 * kHour, kTol);
    ASSERT_EQ(valveRow.Objects.size(), 2u);

    // 20 carried in for 6 h, 80 for 3 h, 0 for 9 h; 50 comes after now.
    const ObjectStatistics& valve = valveRow.Objects[0];
    EXPECT_EQ(valve.Name, "VENTIL BAD");
    // Only the 06:00 and 09:00 lines fall inside the period. Mean is time-weighted: (20·6 + 80·3 +
    // 0·9) / 18 = 360 / 18 = 20.
    EXPECT_EQ(valve.Entries, 2);
    EXPECT_EQ(valve.Min, 0);
    EXPECT_EQ(valve.Max, 80);
    EXPECT_NEAR(valve.Mean, 20, 1e-9);
    EXPECT_EQ(valve.Last, 0);
    EXPECT_NEAR(valve.Covered, 18 * kHour, kTol);

    // No value before 03:00; 22.5 holds for no time but is an entry.
    const ObjectStatistics& temp = valveRow.Objects[1];
    EXPECT_EQ(temp.Entries, 3);
    EXPECT_EQ(temp.Min, 19.5);
    EXPECT_EQ(temp.Max, 22.5);
    // 21.0 holds from 03:00 to 12:00 (9 h) and 19.5 from 12:00 to 18:00 (6 h). The second 12:00
    // line wins because it comes later in the file: 306 / 15 = 20.4.
    EXPECT_NEAR(temp.Mean, (21.0 * 9 + 19.5 * 6) / 15, 1e-9);
    EXPECT_EQ(temp.Last, 19.5);
    EXPECT_NEAR(temp.Covered, 15 * kHour, kTol);

    const ObjectStatistics window = Row(2).Objects[0];
    ASSERT_TRUE(window.IsState);
    EXPECT_EQ(window.Entries, 3);
    ASSERT_EQ(window.States.size(), 3u);
    EXPECT_EQ(window.States[0].Text, "zu");
    // zu holds from the carried-in 23:00 value until 08:00 (480 min), then from 14:32 until 18:00
    // (208 min): 688 min in all. The carried-in state does not count as entering zu, so Entered is
    // 1, from 14:32.
    EXPECT_NEAR(window.States[0].Time, 688 * kMinute, kTol);
    EXPECT_EQ(window.States[0].Entered, 1);
    EXPECT_EQ(window.States[1].Text, "gekippt");  // listed, never taken
    EXPECT_EQ(window.States[1].Time, 0);
    EXPECT_EQ(window.States[2].Text, "offen");
    // offen holds from 08:00 to 14:32, which is 392 min.
    EXPECT_NEAR(window.States[2].Time, 392 * kMinute, kTol);
    EXPECT_EQ(window.States[2].Entered, 1);  // the repeat enters nothing

    // Each ring holds 30 s or until the next: 20 s + 30 s + 10 s to now.
    const ObjectStatistics bell = Row(3).Objects[0];
    ASSERT_EQ(bell.States.size(), 2u);
    EXPECT_EQ(bell.States[0].Text, "Ruhe");
    // The bell has no value before 10:00. After the second ring ends at 10:00:50, Ruhe lasts until
    // 17:59:50, which is 7 h 59 min.
    EXPECT_NEAR(bell.States[0].Time, (7 * 60 + 59) * kMinute, kTol);
    EXPECT_EQ(bell.States[0].Entered, 1);
    EXPECT_EQ(bell.States[1].Text, "Klingeln");
    EXPECT_NEAR(bell.States[1].Time, 60 * kOneSecond, kTol);
    EXPECT_EQ(bell.States[1].Entered, 3);
    // Covered runs only from the first ring at 10:00 to now, 8 h; the 10 h before it have no
    // value.
    EXPECT_NEAR(bell.Covered, 8 * kHour, kTol);
    EXPECT_EQ(bell.Last, 1);

    // The reference agrees.
    ExpectRowsMatchReference(ws, kPeriod, "by hand");
}

TEST_F(HandStatisticsTest, ReadoutLinesAndTable) {
    // Joins each readout line's label and value so whole lines can be compared.
    auto lines = [&](int row) {
        std::vector<std::string> out;
        for (const ReadoutLine& l : StatisticsLines(Row(row), ws.FmtSettings))
            out.push_back(l.Label + ": " + l.Value);
        return out;
    };
    const std::string period = "Zeitraum: 05.03.2024 \x96 05.03.2024 18:00:00 (18 h)";
    // The mean shows one decimal more than the object's values: the valve shows 0 decimals and a
    // mean of 20,0, the temperature 1 decimal and a mean of 20,40. Commas come from the
    // workspace's format settings.
    EXPECT_EQ(lines(0), (std::vector<std::string>{
                            period,
                            "Heizungsventil Bad: Min 0 \xB7 Max 80 \xB7 Mittel 20,0 \xB7 zuletzt 0 "
                            "\xB7 2 Eintr\xE4ge",
                            "Temperatur Bad: Min 19,5 \xB7 Max 22,5 \xB7 Mittel 20,40 \xB7 zuletzt "
                            "19,5 \xB7 3 Eintr\xE4ge",
                        }));
    // Shares round to whole percent of the 1080-minute span: 688/1080 = 63.7 % becomes 64 %. A
    // listed state that was never taken still gets a line, without the count.
    EXPECT_EQ(lines(2),
              (std::vector<std::string>{period, "Fenster Bad: zu 11 h 28 min (64 %), 1-mal",
                                        "Fenster Bad: gekippt 0 min (0 %)",
                                        "Fenster Bad: offen 6 h 32 min (36 %), 1-mal"}));
    // One minute of 1080 is about 0.09 %, shown as "< 1 %". The 10 h without a value get their own
    // line, with no entry count.
    EXPECT_EQ(lines(3),
              (std::vector<std::string>{period, "T\xFCrklingel: Ruhe 7 h 59 min (44 %), 1-mal",
                                        "T\xFCrklingel: Klingeln 1 min (< 1 %), 3-mal",
                                        "T\xFCrklingel: ohne Wert 10 h (56 %)"}));

    // Numeric objects and state objects go into two separate right-aligned tables under one period
    // line. A state object's name appears only on its first state line.
    EXPECT_EQ(StatisticsTable(View(), ws.FmtSettings),
              "Zeitraum: 05.03.2024 \x96 05.03.2024 18:00:00 (18 h)\n"
              "\n"
              "Bezeichnung         Minimum  Maximum  Mittelwert  Letzter Wert  Eintr\xE4ge\n"
              "Heizungsventil Bad        0       80        20,0             0         2\n"
              "Temperatur Bad         19,5     22,5       20,40          19,5         3\n"
              "\n"
              "Bezeichnung  Zustand          Dauer  Anteil  Eintritte\n"
              "Fenster Bad  zu         11 h 28 min    64 %          1\n"
              "             gekippt          0 min     0 %          0\n"
              "             offen       6 h 32 min    36 %          1\n"
              "T\xFCrklingel   Ruhe        7 h 59 min    44 %          1\n"
              "             Klingeln         1 min   < 1 %          3\n"
              "             ohne Wert         10 h    56 %\n");

    // Without objects: the period alone; a period after now has no values.
    EXPECT_EQ(StatisticsTable({}, ws.FmtSettings), "");
    // This period starts after now, so its span is zero and the readout line for the object says
    // there are no values.
    const RowStatistics later = ComputeRowStatistics(ws, index, clock, ShowObjectsFor(ws, 0),
                                                     {T(6, 0, 0), T(7, 0, 0), T(5, 18, 0)});
    EXPECT_EQ(later.Span, 0);
    EXPECT_EQ(StatisticsLines(later, ws.FmtSettings)[1].Value, "keine Werte");
}

TEST_F(HandStatisticsTest, CsvByteForByte) {
    // The CSV header starts with the UTF-8 byte-order mark and ends in CRLF; the texts in the
    // lines after it are UTF-8 too.
    const std::string head = std::string("\xEF\xBB\xBF") + kStatisticsCsvHeader + "\r\n";
    EXPECT_EQ(head,
              "\xEF\xBB\xBFZeile;Objekt;Bezeichnung;Von;Bis;Minimum;Maximum;Mittelwert;Letzter "
              "Wert;Eintr\xC3\xA4ge;Zustand;Dauer;Dauer (s);Anteil (%);Eintritte\r\n");
    const std::string when = "05.03.2024 00:00:00;05.03.2024 18:00:00;";
    // State objects leave the five numeric columns empty but fill the entry count (3 lines in the
    // period for both window and bell) before the state columns.
    const std::string window = "Fenster Bad;FENSTER BAD;Fenster Bad;" + when + ";;;;3;";
    const std::string bell = "T\xC3\xBCrklingel;KLINGEL;T\xC3\xBCrklingel;" + when + ";;;;3;";
    // Dauer (s) is the state time in whole seconds (688 min = 41280 s). Anteil keeps one decimal
    // (63,7) where the readout rounds to 64 %. The no-value line leaves Eintritte empty.
    EXPECT_EQ(BuildStatisticsCsv(View(), ws.FmtSettings),
              head + "Heizungsventil Bad;VENTIL BAD;Heizungsventil Bad;" + when +
                  "0;80;20,0;0;2;;;;;\r\n" + "Heizungsventil Bad;TEMP BAD;Temperatur Bad;" + when +
                  "19,5;22,5;20,40;19,5;3;;;;;\r\n" + window + "zu;11 h 28 min;41280;63,7;1\r\n" +
                  window + "gekippt;0 min;0;0,0;0\r\n" + window +
                  "offen;6 h 32 min;23520;36,3;1\r\n" + bell + "Ruhe;7 h 59 min;28740;44,4;1\r\n" +
                  bell + "Klingeln;1 min;60;0,1;3\r\n" + bell + "ohne Wert;10 h;36000;55,6;\r\n");

    // The user's decimal separator; a text with ";" is quoted.
    ws.FmtSettings = FormatSettings::English();
    // The separator changes with the format settings, and a field containing the column separator
    // is wrapped in double quotes.
    ws.HistObjs[0].Descr = "Ventil; Bad";
    const std::string english = BuildStatisticsCsv({Row(0)}, ws.FmtSettings);
    EXPECT_NE(english.find("\"Ventil; Bad\";VENTIL BAD;\"Ventil; Bad\";" + when +
                           "0;80;20.0;0;2;;;;;\r\n"),
              std::string::npos)
        << english;
}

// A line more than an hour behind the one before is out of place, not a
// change of the clock: it holds from its own time.
TEST(RowStatisticsTest, LineOutOfPlaceHoldsFromItsTime) {
    Workspace ws;
    Add(ws, "A", "A", 'N');
    const TDateTime d = EncodeDate(2024, 3, 5);
    // The 09:00 line is three hours behind 12:00. That is beyond the one hour a clock change could
    // explain, so it is sorted in by its own time.
    SetEntries(ws, {{d + 10 * kHour, 0, 1}, {d + 12 * kHour, 0, 2}, {d + 9 * kHour, 0, 3}});
    ValueIndex index;
    index.Sync(ws);
    ElapsedClock clock;
    clock.Sync(ws);
    EXPECT_TRUE(clock.Changes().empty());
    const ObjectStatistics s = ComputeRowStatistics(ws, index, clock, ShowObjectsFor(ws, 0),
                                                    {d + 8 * kHour, d + 13 * kHour, d + 1})
                                   .Objects[0];
    // Sorted, the values are 3 (09:00–10:00), 1 (10:00–12:00) and 2 (12:00–13:00): a mean of (3 +
    // 2 + 2) / 4. Last is the latest by time, not the last line in the file.
    EXPECT_EQ(s.Entries, 3);
    EXPECT_NEAR(s.Mean, (3 * 1 + 1 * 2 + 2 * 1) / 4.0, 1e-9);
    EXPECT_EQ(s.Last, 2);
    EXPECT_NEAR(s.Covered, 4 * kHour, kTol);
    // No clock change is found, yet the table is not in elapsed order.
    EXPECT_FALSE(clock.Orderly());
}

// Two edges a random period seldom meets: the value carried in is the
// second pass's last entry, though an entry of the first pass has a later
// time; a pulse that ends on the period's first moment enters state 0 there.
TEST(RowStatisticsTest, EdgesAtTheRepeatedHour) {
    Workspace ws;
    Add(ws, "A", "A", 'N');
    THistObj& bell = Add(ws, "B", "B", 'U');
    bell.States = "Ruhe;Klingeln;";
    bell.MaxVal = 2;
    bell.Bi = 1;
    bell.Allv = 3;
    const TDateTime d = EncodeDate(2024, 10, 27);
    auto h = [d](double hours) { return d + hours * kHour; };
    // The 02:55 line is summer time and 02:40 winter time, so in elapsed time 02:40 comes after
    // 02:55. The bell ring at 04:59:30 lasts its 30 s pulse exactly to 05:00.
    SetEntries(ws, {
                       {h(2.5), 0, 0},
                       {h(2 + 55 / 60.0), 0, 1},  // summer time
                       {h(2 + 40 / 60.0), 0, 2},  // winter time: the clock went back
                       {h(5) - 30 * kOneSecond, 1, 1},
                   });
    const StatsPeriod p{h(5), h(6), h(24)};
    ValueIndex index;
    index.Sync(ws);
    ElapsedClock clock;
    clock.Sync(ws);
    const RowStatistics a = ComputeRowStatistics(ws, index, clock, ShowObjectsFor(ws, 0), p);
    // No entry falls between 05:00 and 06:00, so Min, Max and Last all come from the value carried
    // in. That value is 2, from the second pass, not 1 from the first.
    EXPECT_EQ(a.Objects[0].Entries, 0);
    EXPECT_EQ(a.Objects[0].Min, 2);
    EXPECT_EQ(a.Objects[0].Max, 2);
    EXPECT_EQ(a.Objects[0].Last, 2);
    const RowStatistics b = ComputeRowStatistics(ws, index, clock, ShowObjectsFor(ws, 1), p);
    ASSERT_EQ(b.Objects[0].States.size(), 2u);
    // The pulse ends at the period's first moment, which counts as entering Ruhe inside the period
    // and gives it the whole hour; Klingeln gets no time.
    EXPECT_EQ(b.Objects[0].States[0].Entered, 1);
    EXPECT_NEAR(b.Objects[0].States[0].Time, kHour, kTol);
    EXPECT_EQ(b.Objects[0].States[1].Time, 0);
    ExpectRowsMatchReference(ws, p, "edges");
}

// The history reader's generated file: bad, empty and unreadable lines,
// names in every spelling, and the hour of 27 October 2024 twice. Rows: a
// thermostat with a partner, a three-state window with a partner of its
// own kind, a bell, and a plain numeric row.
class GeneratedStatisticsTest : public HistoryFixture {
protected:
    // Gives the reference view its row structure: object 2 joins row 0, object 4 joins the
    // window's row, and any object still blank becomes numeric. The history is then generated from
    // a fixed seed, so every run sees the same file.
    void SetUp() override {
        AddReferenceView(ws);
        ws.HistObjs[0].Decimals = 1;
        ws.HistObjs[1].Kind = ObjKind::State;
        ws.HistObjs[1].States = "zu;gekippt;offen;";
        ws.HistObjs[1].MaxVal = 3;
        ws.HistObjs[2].MainObj = ws.HistObjs[0].Name;
        ws.HistObjs[3].Kind = ObjKind::State;
        ws.HistObjs[3].States = "Ruhe;Klingeln;";
        ws.HistObjs[3].MaxVal = 2;
        ws.HistObjs[3].Bi = 1;
        ws.HistObjs[3].Allv = 12;
        ws.HistObjs[4].Kind = ObjKind{'W'};
        ws.HistObjs[4].MainObj = ws.HistObjs[1].Name;
        ws.HistObjs[5].Decimals = 2;
        for (auto& o : ws.HistObjs)
            if (o->Kind == ObjKind::Blank) o->Kind = ObjKind::Numeric;
        std::mt19937 rng(11);
        text_ = GenerateHistory(rng, 400000);
        LoadChecked(text_);
    }
    void LoadChecked(const std::string& text) {
        // The line-by-line reference read must report bad dates and a table not in rising order,
        // or the file would not exercise those paths.
        const ReferenceLoad ref = ReadLineByLine(text, ws);
        ASSERT_GT(ref.BadDates, 0);
        ASSERT_FALSE(ref.Rising);
        // Prompter messages and the table mark are cleared before the real load, because
        // ExpectTable compares against this one load only.
        prompter.Messages.clear();
        ws.Table.Mark = {};
        Load(text);
        ExpectTable(ref, 0);
        // first_ and last_ bound the loaded times; the random periods and the edge cases are built
        // from them.
        first_ = ws.Table[0].Time;
        last_ = ws.Table[static_cast<size_t>(ws.HistCount - 1)].Time;
    }
    std::string text_;
    TDateTime first_ = 0, last_ = 0;
};

TEST_F(GeneratedStatisticsTest, CasesAgreeWithTheReference) {
    const TDateTime day = EncodeDate(2024, 10, 27);
    // Once as generated, once with a line six hours out of place: the
    // entries around the repeated hour then take the general sort.
    const size_t at = text_.find("\n26.10.2024 09:");
    ASSERT_NE(at, std::string::npos);
    const std::string outOfPlace =
        text_.substr(0, at + 1) + "26.10.2024 03:00:00;T1;5;\n" + text_.substr(at + 1);
    for (const bool orderly : {true, false}) {
        SCOPED_TRACE(orderly ? "as generated" : "a line out of place");
        // The first pass uses the history SetUp already loaded; only the second pass reloads the
        // altered text.
        if (!orderly) LoadChecked(outOfPlace);
        ElapsedClock clock;
        clock.Sync(ws);
        EXPECT_EQ(clock.Orderly(), orderly);
        ASSERT_EQ(clock.Changes().size(), 1u);
        // The history must reach well beyond the 25-hour day on both sides for the cases below to
        // mean anything.
        ASSERT_LT(first_, day - 0.5);
        ASSERT_GT(last_, day + 1.5);
        const TDateTime later = EncodeDate(2025, 1, 1);
        // onEntry is the exact time of a table entry, used to test periods whose bounds fall on an
        // entry.
        const TDateTime onEntry = ws.Table[static_cast<size_t>(ws.HistCount / 3)].Time;
        struct Case {
            const char* What;
            StatsPeriod Period;
        };
        const Case cases[] = {
            {"the 25-hour day", {day, day + 1, later}},
            {"a period that starts before the first entry", {first_ - 0.5, first_ + 0.5, later}},
            {"entries after now", {day, day + 1, day + 14 * kHour + 30 * kOneSecond}},
            {"now in the repeated hour's second pass", {day, day + 1, day + 2.5 * kHour}},
            {"the repeated hour", {day + 2 * kHour, day + 3 * kHour, later}},
            {"an hour of the second pass", {day + 2.25 * kHour, day + 2.75 * kHour, later}},
            {"an hour after the change", {day + 10 * kHour, day + 11 * kHour, later}},
            {"a period after now", {day + 1, day + 2, day + 0.5}},
            {"120 days", {EncodeDate(2024, 9, 1), EncodeDate(2024, 12, 30), later}},
            {"from and now on an entry", {onEntry, onEntry + 1, onEntry}},
            {"to on an entry", {onEntry - 1, onEntry, later}},
        };
        for (const Case& c : cases) ExpectRowsMatchReference(ws, c.Period, c.What);

        // Periods anywhere, hours to days, now inside them or later.
        std::mt19937 rng(5);
        std::uniform_real_distribution<double> anywhere(first_ - 0.2, last_ + 0.2);
        for (int n = 0; n < 60; ++n) {
            const TDateTime from = anywhere(rng);
            // Lengths run from 0 to 99/50 of an hour on every third pass, and of 1.5 days
            // otherwise. rng() % 100 can be 0, which gives an empty period.
            const TDateTime to = from + (n % 3 == 0 ? kHour : 1.5) * (rng() % 100) / 50.0;
            // On even passes now falls between from and 119 % of the length, so it is sometimes
            // inside the period and sometimes after it; on odd passes it is well after.
            const TDateTime now = n % 2 ? later : from + (to - from) * (rng() % 120) / 100.0;
            ExpectRowsMatchReference(ws, {from, to, now},
                                     "random period " + DateTimeToStr(from, ws.FmtSettings));
        }
    }
}

TEST_F(GeneratedStatisticsTest, TheAutumnDayHas25Hours) {
    ValueIndex index;
    index.Sync(ws);
    ElapsedClock clock;
    clock.Sync(ws);
    const TDateTime day = EncodeDate(2024, 10, 27);
    const RowStatistics window = ComputeRowStatistics(ws, index, clock, ShowObjectsFor(ws, 1),
                                                      {day, day + 1, EncodeDate(2025, 1, 1)});
    // In elapsed time, midnight to midnight on 27 October 2024 holds 25 hours, and DurationText
    // shows that as 1 d 1 h.
    EXPECT_NEAR(window.Span, 25 * kHour, 1e-9);
    EXPECT_EQ(DurationText(window.Span), "1 d 1 h");
    // Both objects of the window row are covered the whole day, and their state times add up to
    // the full 25 hours.
    for (const ObjectStatistics& o : window.Objects) {
        EXPECT_NEAR(o.Covered, 25 * kHour, 1e-9) << o.Name;
        TDateTime sum = 0;
        for (const StateShare& s : o.States) sum += s.Time;
        EXPECT_NEAR(sum, 25 * kHour, 1e-9) << o.Name;
    }
}

TEST(StatisticsDemoTest, DemoAgreesWithTheReference) {
    TempDir dir;
    const TDateTime now = EncodeDateTime(2026, 12, 12, 14, 30, 15);
    gen::WriteDemo(dir.Path().string(), now);
    Workspace ws;
    ScriptedPrompter prompter;
    ViewFileHooks hooks;
    // Text width is faked as 6 per character, so loading the view does not need real fonts.
    hooks.TextWidth = [](const TFont&, const std::string& t) {
        return static_cast<int>(t.size()) * 6;
    };
    hooks.ReadProject = [&](const std::string& spg) { ReadProjectFile(ws, spg, prompter); };
    ASSERT_EQ(LoadViewFile(ws, dir.File("Demo.HSV"), hooks), 1);
    // The history file named in the view is made the one to load.
    ws.HistFile = ws.HistFileEd;
    ASSERT_GT(LoadHistory(ws, prompter), 0);

    const TDateTime change = EncodeDate(2026, 10, 25);
    const TDateTime today = EncodeDate(2026, 12, 12);
    // These periods cover the autumn change day of the demo's year, its repeated hour, 120 days
    // ending today, and today with now three hours earlier.
    ExpectRowsMatchReference(ws, {change, change + 1, now}, "the day of the change");
    ExpectRowsMatchReference(ws, {change + 2 * kHour, change + 3 * kHour, now}, "its hour");
    ExpectRowsMatchReference(ws, {today - 119, today + 1, now}, "120 days");
    ExpectRowsMatchReference(ws, {today, today + 1, now - 3 * kHour}, "today, three hours ago");

    // "Fenster Bad" over the day: its states and the time without a value
    // fill the day.
    ValueIndex index;
    index.Sync(ws);
    ElapsedClock clock;
    clock.Sync(ws);
    const RowStatistics row = ComputeRowStatistics(
        ws, index, clock, ShowObjectsFor(ws, ws.HistObjs.IndexOf("FENSTER BAD")),
        {today - 1, today, now});
    ASSERT_EQ(row.Objects.size(), 1u);
    const ObjectStatistics& window = row.Objects[0];
    ASSERT_EQ(window.States.size(), 3u);
    EXPECT_EQ(window.States[2].Text, "offen");
    TDateTime sum = 0;
    for (const StateShare& s : window.States) sum += s.Time;
    // The demo window has a value over the whole of yesterday, so the three state times add up to
    // Covered, and the span is one full day since now lies after it.
    EXPECT_NEAR(sum, window.Covered, 1e-9);
    EXPECT_NEAR(row.Span, 1, kTol);
}

TEST(ElapsedClockTest, ChangesOfTheClock) {
    const TDateTime d = EncodeDate(2024, 10, 27);
    auto h = [d](double hours) { return d + hours * kHour; };
    struct Case {
        const char* What;
        std::vector<TDateTime> Times;
        std::vector<int> Changes;
        bool Orderly;  // out of elapsed order only inside the repeated hours
    };
    // Changes lists the positions of the first entry after each clock-back. For example, 02:57
    // followed by 02:03 marks position 2. A jump back of more than an hour, or a far-ahead line,
    // hides the change.
    const Case cases[] = {
        {"rising, equal times too", {h(1), h(2), h(2), h(3)}, {}, true},
        {"the autumn change", {h(2.5), h(2.95), h(2.05), h(2.5), h(3.1)}, {2}, true},
        {"a line without a time is off the clock", {h(2.9), 0, h(2.1)}, {2}, false},
        {"two hours back: a line out of place", {h(10), h(8), h(10.1)}, {}, false},
        {"a line far ahead hides the change", {h(2.9), h(400 * 24), h(2.1)}, {}, false},
        {"two autumns", {h(2.9), h(2.1), h(365 * 24 + 2.9), h(365 * 24 + 2.1)}, {1, 3}, true},
        {"back twice within the hour", {h(2.9), h(2.1), h(2.5), h(2.3)}, {1, 3}, false},
    };
    for (const Case& c : cases) {
        Workspace ws;
        Add(ws, "A", "A", 'N');
        std::vector<THistEntry> entries;
        // Every entry belongs to object 0 with value 1; only the times matter here.
        for (TDateTime t : c.Times) entries.push_back({t, 0, 1});
        SetEntries(ws, entries);
        ElapsedClock clock;
        clock.Sync(ws);
        std::vector<int> found;
        for (const auto& ch : clock.Changes()) found.push_back(ch.Pos);
        EXPECT_EQ(found, c.Changes) << c.What;
        EXPECT_EQ(clock.Orderly(), c.Orderly) << c.What;

        // Entry by entry, as appending loads bring them, the same.
        ElapsedClock growing;
        // Syncing with HistCount raised one entry at a time, from 0 to all, must find the same
        // changes and the same orderliness as a single sync over the whole table.
        for (int n = 0; n <= ws.HistCount; ++n) {
            const int all = ws.HistCount;
            ws.HistCount = n;
            growing.Sync(ws);
            ws.HistCount = all;
        }
        std::vector<int> grown;
        for (const auto& ch : growing.Changes()) grown.push_back(ch.Pos);
        EXPECT_EQ(grown, c.Changes) << c.What;
        EXPECT_EQ(growing.Orderly(), c.Orderly) << c.What;
    }
}

TEST(ElapsedClockTest, WallClockMomentsAroundTheChange) {
    const TDateTime d = EncodeDate(2024, 10, 27);
    auto h = [d](double hours) { return d + hours * kHour; };
    Workspace ws;
    Add(ws, "A", "A", 'N');
    // 02:50 in summer time, then 02:10 in winter time.
    SetEntries(ws, {{h(1), 0, 1}, {h(2 + 50 / 60.0), 0, 2}, {h(2 + 10 / 60.0), 0, 3}});
    // TimesRising false makes Sync examine the whole table for clock changes.
    ws.TimesRising = false;
    ElapsedClock clock;
    clock.Sync(ws);
    ASSERT_EQ(clock.Changes().size(), 1u);
    using Pass = ElapsedClock::Pass;
    struct Case {
        double Wall;
        Pass P;
        double Elapsed;
    };
    // FromWall turns a wall time into elapsed time. First uses the summer pass and Last the winter
    // pass, which is an hour later. Where the entries rule a pass out, the other pass is used:
    // 03:00 exists only in the second pass, 02:06 lies before the first winter entry, and 02:54
    // lies after the last summer entry.
    const Case cases[] = {
        {1, Pass::First, 1},     {1, Pass::Last, 1},  {2.5, Pass::First, 2.5},
        {2.5, Pass::Last, 3.5},  {3, Pass::First, 4},  // only the second pass has 03:00
        {2.1, Pass::Last, 2.1},                        // before the first winter entry
        {2.9, Pass::First, 3.9},                       // after the last summer entry
    };
    for (const Case& c : cases)
        EXPECT_NEAR(clock.FromWall(h(c.Wall), c.P), h(c.Elapsed), kTol)
            << c.Wall << (c.P == Pass::First ? " first" : " last");
    // The shift is zero before the change position and one clock change from position 2 on;
    // MaxShift reports the largest shift.
    EXPECT_EQ(clock.ShiftAt(1), 0);
    EXPECT_EQ(clock.ShiftAt(2), kClockChange);
    EXPECT_EQ(clock.MaxShift(), kClockChange);

    // A table read as rising has nothing to find; an append that falls does.
    ws.HistCount = 2;
    ws.TimesRising = true;
    ElapsedClock rising;
    rising.Sync(ws);
    EXPECT_TRUE(rising.Changes().empty());
    ws.HistCount = 3;
    rising.Sync(ws);
    ASSERT_EQ(rising.Changes().size(), 1u);
    EXPECT_EQ(rising.Changes()[0].Pos, 2);
}

TEST(StatisticsTextTest, DurationsAndShares) {
    // Durations round to the nearest minute once they reach a minute: 59.6 s becomes 1 min, 89 s 1
    // min, 90 s 2 min, 3570 s 1 h. Under a minute whole seconds show, zero parts are dropped, and
    // negative values show as 0 min.
    const struct {
        double Seconds;
        const char* Text;
    } durations[] = {
        {0, "0 min"},
        {0.4, "0 min"},
        {1, "1 s"},
        {59, "59 s"},
        {59.6, "1 min"},
        {89, "1 min"},
        {90, "2 min"},
        {3569, "59 min"},
        {3570, "1 h"},
        {6 * 3600 + 32 * 60, "6 h 32 min"},
        {25 * 3600, "1 d 1 h"},
        {(3 * 24 + 4) * 3600 + 12 * 60, "3 d 4 h 12 min"},
        {2 * 86400 + 60, "2 d 1 min"},
        {120 * 86400, "120 d"},
        {-5, "0 min"},
    };
    for (const auto& c : durations)
        EXPECT_EQ(DurationText(c.Seconds / kSecondsPerDay), c.Text) << c.Seconds;
    const struct {
        double Share;
        const char* Text;
    } shares[] = {
        {0, "0 %"},        {0.004, "< 1 %"}, {0.006, "1 %"},    {0.27, "27 %"}, {0.994, "99 %"},
        {0.996, "> 99 %"}, {1, "100 %"},     {1.0001, "100 %"}, {-1, "\x96"},
    };
    for (const auto& c : shares) EXPECT_EQ(ShareText(c.Share), c.Text) << c.Share;
    // The second argument is the whole the share is taken of: 392 min of one day is 27 %. A whole
    // of zero gives the placeholder instead of a percentage.
    EXPECT_EQ(StateTimeText((6 * 60 + 32) * kMinute, 1), "6 h 32 min (27 %)");
    EXPECT_EQ(StateTimeText(kHour, 0), "1 h (\x96)");
}
