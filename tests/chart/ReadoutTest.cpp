// The readout under the mouse: its look-up against the entry listing on the
// demo and on a generated table, the index's own edge cases, and what the
// readout shows where on the chart.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "ChartFixture.h"
#include "chart/Readout.h"
#include "chart/Repaint.h"
#include "chart/ValueMapping.h"
#include "demogen/Generator.h"
#include "model/HistoryReader.h"
#include "model/Listing.h"
#include "model/ProjectReader.h"
#include "model/Texts.h"
#include "model/ValueAt.h"
#include "model/ViewFile.h"
#include "platform/Convert.h"
#include "support/Installation.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

using namespace chartlog;
using namespace chartlog::test;

namespace {

void LoadView(Workspace& ws, const std::string& view, const std::string& history = "") {
    ScriptedPrompter prompter;
    LoadInstallation(ws, prompter, view, history);
    ASSERT_GT(ws.HistCount, 0);
}

// The value part of a listing line: after "date time: ", before a
// partner's "  [description]", without the padding.
std::string ListedValue(const std::string& line, bool partner) {
    std::string v = line.substr(line.find(": ") + 2);
    if (partner) v.erase(v.rfind("  ["));
    v.erase(0, v.find_first_not_of(' '));
    return v;
}

// For every row (own object and partners) and many moments: the readout's
// value is the value text of the listed entry with the latest time at or
// before the moment (of equal times the later line), "–" when there is none.
// Returns the number of values compared.
int ExpectReadoutMatchesListing(Workspace& ws, unsigned seed) {
    ValueIndex index;
    index.Sync(ws);
    std::mt19937 random(seed);
    int compared = 0;
    for (int row = 0; row < ws.HistObjs.Count(); ++row) {
        if (ws.DrawingRow(row) != row) continue;
        const ShowObjects objs = ShowObjectsFor(ws, row);
        const Listing listing =
            BuildListing(objs, ws.Table.Data(), ws.HistCount, 0, ws.FmtSettings);
        // The listed entries in line order, as the listing picks them.
        struct Listed {
            TDateTime Time;
            size_t Element;
        };
        std::vector<Listed> listed;
        for (int k = 0; k < ws.HistCount; ++k) {
            const THistEntry& e = ws.Table[k];
            if (e.Time <= 0) continue;
            for (size_t j = 0; j < objs.size() && objs[j].ObjIdx >= 0; ++j)
                if (objs[j].ObjIdx == e.ObjIdx) listed.push_back({e.Time, j});
        }
        EXPECT_EQ(listed.size(), listing.Lines.size());
        if (listed.empty()) continue;
        std::vector<TDateTime> moments = {listed.front().Time - kOneSecond, listed.back().Time + 1};
        std::uniform_int_distribution<size_t> pick(0, listed.size() - 1);
        for (int n = 0; n < 60; ++n) {
            const TDateTime t = listed[pick(random)].Time;
            moments.insert(moments.end(), {t, t - kOneSecond, t + kOneSecond});
        }
        for (TDateTime t : moments) {
            const std::vector<ReadoutLine> lines = RowValues(ws, index, objs, t);
            for (size_t j = 0; j < lines.size(); ++j) {
                std::string expected = text::NoValue;
                TDateTime best = 0;
                for (size_t i = 0; i < listed.size(); ++i)
                    if (listed[i].Element == j && listed[i].Time <= t && listed[i].Time >= best) {
                        best = listed[i].Time;
                        expected = ListedValue(listing.Lines[i], j != 0);
                    }
                // A pulse object's pulse is over after its pulse time.
                const THistObj& u = ws.HistObjs[objs[j].ObjIdx];
                if ((u.Bi & 1) && u.Allv > 0 && u.MaxVal <= 2 && best > 0 &&
                    t >= best + u.Allv * 10 * kOneSecond)
                    expected = StateText(u.States, 0);
                EXPECT_EQ(lines[j].Value, expected)
                    << objs[j].Descr << " at " << DateTimeToStr(t, ws.FmtSettings);
                EXPECT_EQ(lines[j].Label, objs[j].Descr);
                ++compared;
            }
        }
    }
    return compared;
}

}  // namespace

TEST(ReadoutTest, LookupAgreesWithTheListingOnTheDemo) {
    TempDir dir;
    // 90 days across the autumn clock change: the repeated hour's times fall.
    gen::WriteDemo(dir.Path().string(), EncodeDateTime(2026, 12, 12, 14, 30, 15));
    Workspace ws;
    LoadView(ws, dir.File("Demo.HSV"));
    EXPECT_FALSE(ws.TimesRising);
    bool partner = false, state = false;
    for (const auto& o : ws.HistObjs) {
        partner = partner || !o->MainObj.empty();
        state = state || o->Kind == ObjKind::State;
    }
    ASSERT_TRUE(partner && state);
    EXPECT_GT(ExpectReadoutMatchesListing(ws, 1), 1000);
}

TEST(ReadoutTest, LookupAgreesWithTheListingOnAGeneratedTable) {
    TempDir dir;
    gen::HistorySpec spec;
    spec.Lines = 60000;
    spec.Start = EncodeDate(2026, 10, 20);
    spec.End = EncodeDate(2026, 10, 30);
    spec.Seed = 3;
    const GeneratedInstallation made = WriteGeneratedInstallation(dir, "gen.hst", 30, 12, spec);
    Workspace ws;
    LoadView(ws, made.Set.ViewFile, made.History.Path);
    // Two partners drawn into the first row.
    ws.HistObjs[3].MainObj = ws.HistObjs[0].Name;
    ws.HistObjs[7].MainObj = ws.HistObjs[0].Name;
    EXPECT_GT(ExpectReadoutMatchesListing(ws, 2), 1000);
}

TEST(ReadoutTest, IndexEdgeCases) {
    Workspace ws;
    for (const char* name : {"A", "B", "C"}) ws.HistObjs.Add(std::make_unique<THistObj>(name));
    auto load = [&ws](const std::vector<THistEntry>& entries) {
        ws.Table.Allocate(entries.size() + 2);
        std::copy(entries.begin(), entries.end(), ws.Table.Data());
        ws.HistCount = static_cast<int>(entries.size());
    };
    ValueIndex index;
    index.Sync(ws);  // no table yet
    EXPECT_EQ(index.LastAtOrBefore(0, 5), -1);

    load({
        {10, 0, 1},
        {0, 0, 99},  // no valid time: never found
        {12, 0, 2},
        {12, 0, 3},  // equal times: the later line
        {11, 0, 4},  // the clock went back
        {5, 7, 8},   // an object beyond the view
        {20, 1, 5},
    });
    index.Sync(ws);
    EXPECT_EQ(index.LastAtOrBefore(0, 9.5), -1);
    EXPECT_EQ(index.LastAtOrBefore(0, 10), 0);
    EXPECT_EQ(index.LastAtOrBefore(0, 11.5), 4);
    EXPECT_EQ(index.LastAtOrBefore(0, 12), 3);
    EXPECT_EQ(index.LastAtOrBefore(0, 1e6), 3);
    EXPECT_EQ(index.LastAtOrBefore(1, 20), 6);
    EXPECT_EQ(index.LastAtOrBefore(2, 1e6), -1);  // no entries
    EXPECT_EQ(index.LastAtOrBefore(7, 1e6), -1);
    EXPECT_EQ(index.LastAtOrBefore(-1, 1e6), -1);
    EXPECT_EQ(index.Count(0), 4);

    // A new load with as many entries in a table at the same place: the
    // index follows it.
    load({{30, 2, 1}, {31, 2, 2}, {32, 2, 3}, {33, 2, 4}, {34, 2, 5}, {35, 2, 6}, {36, 2, 7}});
    index.Sync(ws);
    EXPECT_EQ(index.LastAtOrBefore(0, 1e6), -1);
    EXPECT_EQ(index.LastAtOrBefore(2, 33.5), 3);
    ws.Table.Release();
    ws.HistCount = 0;
    index.Sync(ws);
    EXPECT_EQ(index.LastAtOrBefore(2, 1e6), -1);
}

// The time axis read back: every x of the time area maps to a moment that
// the value drawing puts at that same x.
TEST(ReadoutTest, MomentAtXIsWhereTheDrawingPutsIt) {
    ChartFixture f;
    f.HourView(EncodeDate(2024, 3, 5));
    ApplyPaintState(f.Ws, f.Box);
    for (int x = f.Ws.TimeAxisLeft; x < f.Box.Width; ++x)
        ASSERT_EQ(TimeToX(f.Ws, f.Box.Width, XToTime(f.Ws, f.Box.Width, x)), x);
    f.DayView(EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 3));
    ApplyPaintState(f.Ws, f.Box);
    for (int x = f.Ws.TimeAxisLeft; x < f.Box.Width; ++x)
        ASSERT_EQ(TimeToX(f.Ws, f.Box.Width, XToTime(f.Ws, f.Box.Width, x)), x);
}

TEST(ReadoutTest, WhatTheReadoutShowsWhere) {
    ChartFixture f;
    THistObj& temp = f.AddNumeric("TEMP", 'L');
    temp.Descr = "Temperatur";
    temp.Decimals = 1;
    THistObj& window = f.AddState("FENSTER", 1);
    window.Descr = "Fenster";
    window.States = "zu;offen;";
    THistObj& valve = f.AddNumeric("VENTIL", 'L');
    valve.Descr = "Ventil";
    valve.MainObj = "TEMP";
    const TDateTime day = EncodeDate(2024, 3, 5);
    f.SetEntries({
        {day + EncodeTime(6, 0, 0), 0, 20.25},
        {day + EncodeTime(6, 0, 0), 1, 1},
        {day + EncodeTime(6, 30, 10), 0, 21.5},
    });
    f.HourView(day);
    f.Paint(day + 1);
    ValueIndex index;
    index.Sync(f.Ws);
    const Workspace& ws = f.Ws;
    // Hour view: x of 06:30:10 shows that second; the box is 804 wide, an
    // hour 30 pixels, so 06:30:10 lies inside one pixel column.
    const int x = TimeToX(ws, f.Box.Width, day + EncodeTime(6, 30, 10));
    const TDateTime m = ReadoutMoment(ws, f.Box.Width, x);
    const int rowY = ws.RowTop(0) + 1;
    Readout r = ReadoutAt(ws, f.Box, index, x, rowY);
    ASSERT_TRUE(r.Shown);
    EXPECT_EQ(r.X, x);
    EXPECT_EQ(r.MomentText, DateToStr(m, ws.FmtSettings) + " " + TimeToStr(m, ws.FmtSettings));
    const std::string atM = m >= day + EncodeTime(6, 30, 10) ? "21,5" : "20,3";
    EXPECT_EQ(r.Lines.size(), size_t(2));
    EXPECT_EQ(r.Lines[0].Label, "Temperatur");
    EXPECT_EQ(r.Lines[0].Value, atM);
    EXPECT_EQ(r.Lines[1].Label, "Ventil");
    EXPECT_EQ(r.Lines[1].Value, text::NoValue);
    r = ReadoutAt(ws, f.Box, index, x, ws.RowTop(1) + 1);
    ASSERT_EQ(r.Lines.size(), size_t(1));
    EXPECT_EQ(r.Lines[0].Value, "offen");
    // Before the first entry: a dash.
    r = ReadoutAt(ws, f.Box, index, ws.TimeAxisLeft, rowY);
    EXPECT_EQ(r.Lines[0].Value, text::NoValue);

    // Over the header and on a row's top line: the moment without values;
    // left of the time area and outside the box: nothing.
    EXPECT_TRUE(ReadoutAt(ws, f.Box, index, x, 5).Shown);
    EXPECT_TRUE(ReadoutAt(ws, f.Box, index, x, 5).Lines.empty());
    EXPECT_TRUE(ReadoutAt(ws, f.Box, index, x, ws.RowTop(0)).Lines.empty());
    EXPECT_FALSE(ReadoutAt(ws, f.Box, index, ws.TimeAxisLeft - 1, rowY).Shown);
    EXPECT_FALSE(ReadoutAt(ws, f.Box, index, f.Box.Width, rowY).Shown);

    // Day view: to the minute, and the value at that minute.
    f.DayView(day, day);
    f.Paint(day + 1);
    const int dx = TimeToX(ws, f.Box.Width, day + EncodeTime(6, 31, 0));
    r = ReadoutAt(ws, f.Box, index, dx, ws.RowTop(0) + 1);
    const TDateTime dm = ReadoutMoment(ws, f.Box.Width, dx);
    EXPECT_EQ(DecodeTime(dm).Second, 0);
    EXPECT_EQ(r.MomentText, "05.03.2024 " + TimeToStr(dm, ws.FmtSettings).substr(0, 5));
    EXPECT_EQ(r.Lines[0].Value, dm >= day + EncodeTime(6, 30, 10) ? "21,5" : "20,3");
}

// A bell logs only its rings; the chart draws each ring for its pulse time,
// at least one pixel column wide, and the readout says "Klingeln" exactly
// there, not until the next ring.
TEST(ReadoutTest, PulseObjectIsOnOnlyWhereItsPulseIsDrawn) {
    ChartFixture f;
    THistObj& bell = f.AddState("KLINGEL", 2);
    bell.States = "Ruhe;Klingeln;";
    bell.Allv = 3;  // 30 seconds
    bell.Bi = 1;
    const TDateTime day = EncodeDate(2024, 3, 5);
    const TDateTime ring = day + EncodeTime(10, 0, 0);
    f.SetEntries({{ring, 0, 1}});
    const Workspace& ws = f.Ws;
    for (bool dayView : {false, true}) {
        SCOPED_TRACE(dayView ? "day view" : "hour view");
        if (dayView)
            f.DayView(day, day + 1);
        else
            f.HourView(day);
        f.Paint(day + 3);
        ValueIndex index;
        index.Sync(ws);
        const int x = TimeToX(ws, f.Box.Width, ring);
        const int y = ws.RowTop(0) + 5;
        EXPECT_EQ(ReadoutAt(ws, f.Box, index, x, y).Lines.at(0).Value, "Klingeln");
        EXPECT_EQ(ReadoutAt(ws, f.Box, index, x - 1, y).Lines.at(0).Value, text::NoValue);
        EXPECT_EQ(ReadoutAt(ws, f.Box, index, x + 1, y).Lines.at(0).Value, "Ruhe");
        EXPECT_EQ(ReadoutAt(ws, f.Box, index, x + 200, y).Lines.at(0).Value, "Ruhe");
    }
    // Without the cursor's column: on for the pulse time.
    ValueIndex index;
    index.Sync(ws);
    const ShowObjects objs = ShowObjectsFor(ws, 0);
    EXPECT_EQ(RowValues(ws, index, objs, ring + 29 * kOneSecond).at(0).Value, "Klingeln");
    EXPECT_EQ(RowValues(ws, index, objs, ring + 30 * kOneSecond).at(0).Value, "Ruhe");
}

// A moment whose second an entry has compares equal to that entry's time,
// as the reader builds it, whatever the x it came from.
TEST(ReadoutTest, AnEntryAtTheShownSecondCounts) {
    ChartFixture f;
    f.AddNumeric("TEMP", 'L');
    const TDateTime day = EncodeDate(2024, 3, 5);
    f.HourView(day);
    ApplyPaintState(f.Ws, f.Box);
    for (int x = f.Ws.TimeAxisLeft; x < f.Box.Width; x += 7) {
        const TDateTime m = ReadoutMoment(f.Ws, f.Box.Width, x);
        const TimeParts p = DecodeTime(m);
        TDateTime parsed = 0;
        ASSERT_TRUE(TryStrToDateTime(DateTimeToStr(m, f.Ws.FmtSettings), f.Ws.FmtSettings, parsed));
        EXPECT_EQ(m, parsed) << p.Hour << ":" << p.Minute << ":" << p.Second;
    }
}
