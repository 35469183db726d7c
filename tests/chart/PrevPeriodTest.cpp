// "Vorperiode einblenden" on the recording canvas: the previous period's
// lines beneath the current values and its strips along the state rows, in
// the hour view (hour h at x 84 + 30 h, the first numeric row's value v at
// y 164 - v) and the day view, over the autumn clock change, and the
// readout's second value.
#include <gtest/gtest.h>

#include <algorithm>

#include "ChartFixture.h"
#include "chart/PrevPeriod.h"
#include "chart/Readout.h"
#include "chart/Repaint.h"
#include "chart/ValueMapping.h"
#include "model/Texts.h"
#include "model/ValueAt.h"

using namespace chartlog;
using namespace chartlog::test;

namespace {

const TDateTime kDay = EncodeDate(2024, 3, 5);
constexpr TDateTime H = 1.0 / 24;
using Calls = std::vector<std::string>;

constexpr TColor kBlue = RGB(0, 0, 255);
constexpr TColor kBlueTint = RGB(127, 127, 255);

// The paint with the previous period laid over, and the same paint without
// it: the calls it adds before the current values and after them. Every
// other call stays as it was.
struct Overlay {
    Calls Beneath, Over;
};

Overlay PaintBoth(ChartFixture& f, TDateTime now) {
    f.Ws.PrevPeriod = false;
    const Calls off = f.Paint(now);
    const Calls values = f.ValueCalls(now);
    f.Ws.PrevPeriod = true;
    const Calls on = f.Paint(now);
    f.Ws.PrevPeriod = false;
    // Without the option the values are the last calls of the paint.
    const auto firstValue = static_cast<std::ptrdiff_t>(off.size() - values.size());
    Overlay o;
    EXPECT_GE(on.size(), off.size());
    if (on.size() < off.size()) return o;
    EXPECT_TRUE(std::equal(off.begin(), off.begin() + firstValue, on.begin()));
    const auto added = static_cast<std::ptrdiff_t>(on.size() - off.size());
    // The lines beneath: as many calls before the values as there are
    // calls of the previous period's colours there.
    std::ptrdiff_t beneath = 0;
    while (beneath < added && on[static_cast<size_t>(firstValue + beneath)] !=
                                  (values.empty() ? std::string() : values.front()))
        ++beneath;
    o.Beneath.assign(on.begin() + firstValue, on.begin() + firstValue + beneath);
    EXPECT_TRUE(std::equal(values.begin(), values.end(), on.begin() + firstValue + beneath));
    o.Over.assign(on.begin() + firstValue + beneath + static_cast<std::ptrdiff_t>(values.size()),
                  on.end());
    return o;
}

std::string ColorOf(const std::string& call) {
    return Fields(call)[5];
}

}  // namespace

TEST(PrevPeriodTest, ShiftIsTheWindowsLengthOnTheClock) {
    struct Case {
        int HourZoom;
        TDateTime From, To;  // the period
        TDateTime Shift;
    };
    const TDateTime autumn = EncodeDate(2026, 10, 25);  // 25 hours long
    const Case cases[] = {
        {0, kDay, kDay, 1},         {0, kDay - 1, kDay, 2},     {0, autumn, autumn + 1, 2},
        {0, kDay - 119, kDay, 120}, {1, kDay, kDay, 1},         {2, kDay, kDay, 12 * H},
        {3, kDay, kDay, 4 * H},     {4, kDay, kDay + 1, 2 * H}, {5, autumn, autumn, H},
    };
    for (const Case& c : cases) {
        ChartFixture f;
        f.Ws.HourZoom = c.HourZoom;
        f.Ws.HourOffset = c.HourZoom == 4 ? 23 : 0;
        f.Ws.PeriodStart = c.From;
        f.Ws.PeriodEnd = c.To;
        const ChartLayout l = ApplyPaintState(f.Ws, f.Box);
        EXPECT_DOUBLE_EQ(PrevPeriodShift(l), c.Shift) << c.HourZoom << " " << c.To - c.From;
        EXPECT_DOUBLE_EQ(PrevPeriodShift(f.Ws), c.Shift);
    }
    EXPECT_EQ(LighterTint(kBlue), kBlueTint);
    EXPECT_EQ(LighterTint(RGB(255, 255, 255)), RGB(255, 255, 255));
    EXPECT_EQ(LighterTint(clWindowText), clSilver);
}

// Hour view of one day: yesterday's values lie under today's, thin and
// lighter, drawn before them, up to the right edge although the present
// is noon (yesterday afternoon is over).
TEST(PrevPeriodTest, NumericRowInTheHourViewDrawsYesterdayBeneath) {
    ChartFixture f;
    f.AddNumeric("A", 'r').Color = kBlue;
    f.SetEntries({{kDay - 1 - 2 * H, 0, 10},
                  {kDay - 1 + 6 * H, 0, 30},
                  {kDay - 1 + 12 * H, 0, 50},
                  {kDay + 3 * H, 0, 70}});
    f.HourView(kDay);
    const Overlay o = PaintBoth(f, kDay + 12 * H);
    EXPECT_EQ(Geometry(o.Beneath), (Calls{"Line\t84\t154\t264\t154", "Line\t264\t134\t264\t155",
                                          "Line\t264\t134\t444\t134", "Line\t444\t114\t444\t135",
                                          "Line\t444\t114\t804\t114"}));
    for (const auto& call : o.Beneath) {
        EXPECT_EQ(ColorOf(call), std::to_string(kBlueTint));
        EXPECT_EQ(Fields(call)[6], "1");  // pen width
    }
    EXPECT_TRUE(o.Over.empty());

    // Many entries in one pixel column: one vertical piece for the column.
    std::vector<Entry> dense = {{kDay - 1 - 2 * H, 0, 10}};
    for (int s = 0; s < 60; ++s)
        dense.push_back({kDay - 1 + 6 * H + s * kOneSecond, 0, s % 2 ? 40.0 : 20.0});
    f.SetEntries(dense);
    EXPECT_EQ(
        Geometry(PaintBoth(f, kDay + 1).Beneath),
        (Calls{"Line\t84\t154\t264\t154", "Line\t264\t124\t264\t155", "Line\t264\t124\t804\t124"}));
}

// Day view of two days: the two days before, moved by two days; a linear
// row starts with the value at the previous period's start and ends with
// the value at its end. The readout gives the value two days earlier.
TEST(PrevPeriodTest, LinearRowInTheDayViewAndTheReadout) {
    ChartFixture f;
    THistObj& a = f.AddNumeric("A", 'l');
    a.Color = kBlue;
    a.Decimals = 1;
    const TDateTime from = kDay - 1;  // the view: kDay - 1 and kDay
    f.SetEntries({{from - 3, 0, 20},
                  {from - 2 + 6 * H, 0, 40},
                  {from - 1 + 18 * H, 0, 60},
                  {from + 12 * H, 0, 80}});
    f.DayView(from, kDay);
    const Overlay o = PaintBoth(f, kDay + 1);
    const ChartLayout& l = f.Layout;
    auto x = [&](TDateTime t) { return std::to_string(TimeToX(l, t + 2)); };
    auto y = [](double v) { return std::to_string(static_cast<int>(164 - v)); };
    // 20 at from - 3, 40 at from - 2 + 6 h: at from - 2 the line stood at
    // 20 + 20 * 24 / 30; and at from (the shown period's start) between 60
    // and 80.
    const double atStart = 20 + 20.0 * 24 / 30;
    const double atEnd = 60 + 20.0 * 6 / 18;
    EXPECT_EQ(
        Geometry(o.Beneath),
        (Calls{
            "Line\t" + x(from - 2) + "\t" + y(atStart) + "\t" + x(from - 2 + 6 * H) + "\t" + y(40),
            "Line\t" + x(from - 2 + 6 * H) + "\t" + y(40) + "\t" + x(from - 1 + 18 * H) + "\t" +
                y(60),
            "Line\t" + x(from - 1 + 18 * H) + "\t" + y(60) + "\t" + x(from) + "\t" + y(atEnd)}));
    EXPECT_EQ(x(from - 2), "84");

    ValueIndex index;
    index.Sync(f.Ws);
    const Workspace& ws = f.Ws;
    const int rowY = ws.RowTop(0) + 1;
    const int at = TimeToX(l, kDay + 6 * H);  // two days before: 40
    EXPECT_EQ(ReadoutAt(ws, f.Box, index, at, rowY).Lines.at(0).Previous, "");
    f.Ws.PrevPeriod = true;
    Readout r = ReadoutAt(ws, f.Box, index, at, rowY);
    ASSERT_EQ(r.Lines.size(), 1u);
    EXPECT_EQ(r.Lines[0].Value, "80,0");
    EXPECT_EQ(r.Lines[0].Previous, "40,0");
    // Before the first entry of the previous period: the dash.
    f.SetEntries({{from + 12 * H, 0, 80}});
    index.Sync(f.Ws);
    r = ReadoutAt(ws, f.Box, index, at, rowY);
    EXPECT_EQ(r.Lines[0].Previous, std::string(text::NoValue));
}

// State rows: a strip of kPrevStripHeight pixels along the bottom edge,
// drawn after the current bars, in the lighter state colours: a two-state
// object while on, a multi-state object in the colours of its list (a state
// without a colour shows none), a pulse object for its pulse time.
TEST(PrevPeriodTest, StateRowsShowAStripAlongTheirBottomEdge) {
    ChartFixture f;
    THistObj& two = f.AddState("A", 1);  // row 64..84
    two.Color = RGB(0, 128, 0);
    THistObj& multi = f.AddState("B", 3);  // row 85..105
    multi.Colors = ";255;65280;";
    THistObj& bell = f.AddState("C", 2);  // row 106..126
    bell.Color = RGB(255, 0, 0);
    bell.Bi = 1;
    bell.Allv = 3;  // 30 seconds
    const TDateTime y = kDay - 1;
    f.SetEntries({{y - 1, 1, 1},
                  {y + 3 * H, 1, 0},
                  {y + 6 * H, 0, 1},
                  {y + 9 * H, 0, 0},
                  {y + 12 * H, 1, 2},
                  {y + 15 * H, 2, 1},
                  {kDay + 2 * H, 0, 1}});
    f.HourView(kDay);
    const Overlay o = PaintBoth(f, kDay + 3 * H);
    EXPECT_TRUE(o.Beneath.empty());
    const int a = 64 + 20, b = 85 + 20, c = 106 + 20;
    auto rect = [](int x1, int y2, int x2, TColor color) {
        const std::string col = std::to_string(color);
        return "Rect\t" + std::to_string(x1) + "\t" + std::to_string(y2 - 3) + "\t" +
               std::to_string(x2) + "\t" + std::to_string(y2) + "\t" + col + "\t1\tsolid\t" + col;
    };
    EXPECT_EQ(
        o.Over,
        (Calls{rect(264, a, 354, RGB(127, 191, 127)), rect(84, b, 174, RGB(255, 127, 127)),
               rect(444, b, 804, RGB(127, 255, 127)), rect(534, c, 535, RGB(255, 127, 127))}));

    // A row too low for a strip beside its bars shows none.
    two.Height = 8;
    multi.Height = 8;
    bell.Height = 8;
    EXPECT_TRUE(PaintBoth(f, kDay + 3 * H).Over.empty());
}

// The axis counts wall-clock time: on the day after the autumn change the
// hours of the 25-hour day lie under the same clock times, and the hour
// the clock went back is drawn in the order of its times.
TEST(PrevPeriodTest, TheDayOfTheClockChangeLiesUnderTheSameClockTimes) {
    const TDateTime autumn = EncodeDate(2026, 10, 25);
    ChartFixture f;
    f.AddNumeric("A", 'r').Decimals = 0;
    f.SetEntries({{autumn + 1 * H, 0, 10},
                  {autumn + 2.5 * H, 0, 20},
                  {autumn + 2 * H + 10.0 / 1440, 0, 30},  // 02:10, the second time
                  {autumn + 3 * H, 0, 40},
                  {autumn + 14 * H, 0, 50},
                  {autumn + 1 + 14 * H, 0, 60}});
    ASSERT_FALSE(f.Ws.TimesRising);
    f.HourView(autumn + 1);
    const Overlay o = PaintBoth(f, autumn + 3);
    EXPECT_EQ(Geometry(o.Beneath), (Calls{"Line\t114\t154\t149\t154", "Line\t149\t134\t149\t155",
                                          "Line\t149\t134\t159\t134", "Line\t159\t134\t159\t145",
                                          "Line\t159\t144\t174\t144", "Line\t174\t124\t174\t145",
                                          "Line\t174\t124\t504\t124", "Line\t504\t114\t504\t125",
                                          "Line\t504\t114\t804\t114"}));
    ValueIndex index;
    index.Sync(f.Ws);
    f.Ws.PrevPeriod = true;
    const int rowY = f.Ws.RowTop(0) + 1;
    const Readout r = ReadoutAt(f.Ws, f.Box, index, 84 + 30 * 14 + 15, rowY);  // 14:30
    ASSERT_EQ(r.Lines.size(), 1u);
    EXPECT_EQ(r.Lines[0].Value, "60");
    EXPECT_EQ(r.Lines[0].Previous, "50");
}

// Entries that reach the table after a paint (the rest of a file loaded
// later, or appended) are drawn at the next paint through the same index.
TEST(PrevPeriodTest, EntriesThatArriveLaterShowAtTheNextPaint) {
    ChartFixture f;
    f.AddNumeric("A", 'r').Color = kBlue;
    f.HourView(kDay);
    f.Ws.PrevPeriod = true;
    ValueIndex index;
    auto paint = [&] {
        RecordingCanvas c(f.Box.Width, f.Box.Height);
        PaintContext ctx{f.Ws, c, f.Box, kDay + 1, WalkMode::Auto, &index};
        Repaint(ctx);
        Calls tinted;
        for (const auto& l : Only(c.Lines(), "Line"))
            if (ColorOf(l) == std::to_string(kBlueTint)) tinted.push_back(Geometry(l));
        return tinted;
    };
    // The visible day first, in a table with room for more.
    f.Ws.Table.Allocate(8);
    f.Ws.Table[0] = THistEntry{kDay + 3 * H, 0, 70};
    f.Ws.HistCount = 1;
    EXPECT_TRUE(paint().empty());
    // Then the day before, as a new table ...
    f.SetEntries({{kDay - 1 + 6 * H, 0, 30}, {kDay + 3 * H, 0, 70}});
    EXPECT_EQ(paint(), (Calls{"Line\t264\t134\t804\t134"}));
    // ... and an older entry added in place behind the others.
    f.Ws.Table[2] = THistEntry{kDay - 1 + 12 * H, 0, 50};
    f.Ws.HistCount = 3;
    f.Ws.TimesRising = false;
    EXPECT_EQ(paint(), (Calls{"Line\t264\t134\t444\t134", "Line\t444\t114\t444\t135",
                              "Line\t444\t114\t804\t114"}));
}
