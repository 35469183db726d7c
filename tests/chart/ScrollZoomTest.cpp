// Vertical scrolling, the wheel, the zoom buttons and the horizontal bar,
// as sequences of steps on the working state.
#include <gtest/gtest.h>

#include "ChartFixture.h"
#include "chart/VerticalScroll.h"
#include "chart/Zoom.h"

using namespace chartlog;
using namespace chartlog::test;

namespace {

// Every view here is built from this day; Rows shows it together with the next day.
const TDateTime kMar1 = EncodeDate(2024, 3, 1);

// Objects 0..n-1 with own rows of height 20, except those in `others`.
void Rows(ChartFixture& f, int n, std::initializer_list<int> others = {}) {
    // Each object is a state object with row height 20; objects listed in `others` get MainObj
    // "O0", so they are drawn in O0's row. The single paint afterwards sets layout values such as
    // BottomRow, which ScrollBarCodes checks straight after Rows.
    for (int i = 0; i < n; ++i) {
        THistObj& o = f.AddState("O" + std::to_string(i), 2, 20);
        for (int k : others)
            if (k == i) o.MainObj = "O0";
    }
    f.DayView(kMar1, kMar1 + 1);
    f.Paint(kMar1);
}

// Each wheel step must ask for a repaint and report the new TopRow as the bar position; collecting
// TopRow after every step shows where scrolling stops at either end.
std::vector<int> Wheel(ChartFixture& f, bool down, int steps) {
    std::vector<int> seen;
    for (int i = 0; i < steps; ++i) {
        auto r = down ? FormMouseWheelDown(f.Ws, f.Box) : FormMouseWheelUp(f.Ws, f.Box);
        EXPECT_TRUE(r.Repaint);
        EXPECT_EQ(r.Position, f.Ws.TopRow);
        seen.push_back(f.Ws.TopRow);
    }
    return seen;
}

// The length is rounded to whole hours by adding 0.5; for example ViewStart 2 March 06:00 with
// ViewEnd half a day later gives "2.3 6h +12h".
std::string Window(const Workspace& ws) {
    const TimeParts t = DecodeTime(ws.ViewStart);
    const DateParts d = DecodeDate(ws.ViewStart);
    return std::to_string(d.Day) + "." + std::to_string(d.Month) + " " + std::to_string(t.Hour) +
           "h +" + std::to_string(static_cast<int>((ws.ViewEnd - ws.ViewStart) * 24 + 0.5)) + "h";
}

}  // namespace

// Starting from row 3 of five own rows, the wheel moves one row per step and stays put at 0 and at
// 4 instead of running past either end.
TEST(VerticalScrollTest, WheelStepsOverOwnRows) {
    ChartFixture f;
    Rows(f, 5);
    f.Ws.TopRow = 3;
    EXPECT_EQ(Wheel(f, false, 4), (std::vector<int>{2, 1, 0, 0}));
    EXPECT_EQ(Wheel(f, true, 5), (std::vector<int>{1, 2, 3, 4, 4}));
}

// In `up`, objects 1 and 2 have no own row, so one step up from 3 lands on 0, and OwnRowCount
// counts only objects 0, 3 and 4.
TEST(VerticalScrollTest, WheelSkipsObjectsWithoutOwnRow) {
    ChartFixture down;
    Rows(down, 5, {4});
    down.Ws.TopRow = 3;
    EXPECT_EQ(Wheel(down, true, 1), (std::vector<int>{4}));  // the last index, untested

    ChartFixture up;
    Rows(up, 5, {1, 2});
    up.Ws.TopRow = 3;
    EXPECT_EQ(Wheel(up, false, 1), (std::vector<int>{0}));
    EXPECT_EQ(OwnRowCount(up.Ws), 3);
}

// With no objects, both wheel directions and scBottom leave TopRow at 0, while OwnRowCount still
// reports 2.
TEST(VerticalScrollTest, EmptyViewStaysAtZero) {
    ChartFixture f;
    f.DayView(kMar1, kMar1 + 1);
    f.Paint(kMar1);
    EXPECT_EQ(Wheel(f, true, 2), (std::vector<int>{0, 0}));
    EXPECT_EQ(Wheel(f, false, 1), (std::vector<int>{0}));
    EXPECT_EQ(OwnRowCount(f.Ws), 2);
    VScrollBarScroll(f.Ws, ScrollCode::scBottom, 0, f.Box);
    EXPECT_EQ(f.Ws.TopRow, 0);
}

// The steps run in order, and each one starts from the TopRow the previous step left behind;
// object 5 shares O0's row.
TEST(VerticalScrollTest, ScrollBarCodes) {
    ChartFixture f(804, 200);  // rows of 20 pixels and 1 between them below 64
    Rows(f, 20, {5});
    EXPECT_EQ(f.Ws.BottomRow, 7);  // 6 own rows and object 5 fit, 7 is cut off
    struct Step {
        ScrollCode Code;
        int Pos;
        int Want;
    };
    const Step steps[] = {
        {ScrollCode::scLineDown, 0, 1},
        {ScrollCode::scLineDown, 0, 2},
        {ScrollCode::scPageDown, 0, 9},  // the first one that did not fit
        {ScrollCode::scPosition, 15, 15},
        {ScrollCode::scPageUp, 0, 4},  // back while 200 pixels of rows fit
        {ScrollCode::scLineUp, 0, 3},
        {ScrollCode::scTop, 0, 0},
        {ScrollCode::scLineUp, 0, 0},
        {ScrollCode::scBottom, 0, 18},
        {ScrollCode::scPosition, 40, 19},  // clamped to the last index
    };
    for (const Step& s : steps) {
        auto r = VScrollBarScroll(f.Ws, s.Code, s.Pos, f.Box);
        EXPECT_EQ(f.Ws.TopRow, s.Want) << static_cast<int>(s.Code);
        EXPECT_TRUE(r.Repaint);
        EXPECT_EQ(r.Position, s.Want);
    }
    // While the thumb is dragged (scTrack) nothing changes. scEndScroll asks for the bar to be set
    // back to TopRow 4, not to the dragged 9, and asks for no repaint.
    f.Ws.TopRow = 4;
    auto track = VScrollBarScroll(f.Ws, ScrollCode::scTrack, 9, f.Box);
    EXPECT_FALSE(track.Repaint || track.SetPosition);
    auto end = VScrollBarScroll(f.Ws, ScrollCode::scEndScroll, 9, f.Box);
    EXPECT_FALSE(end.Repaint);
    EXPECT_TRUE(end.SetPosition);
    EXPECT_EQ(end.Position, 4);
}

// When all three rows fit, a page down still moves to the last row; RowTop(2) being 64 shows row 2
// is now drawn first, right under the header.
TEST(VerticalScrollTest, PageDownWhenAllRowsFitShowsTheLastRow) {
    ChartFixture f;
    Rows(f, 3);
    VScrollBarScroll(f.Ws, ScrollCode::scPageDown, 0, f.Box);
    EXPECT_EQ(f.Ws.TopRow, 2);
    EXPECT_EQ(f.Ws.RowTop(2), 64);  // the state after the step is laid out
}

// The three days are narrowed to the middle one's 24 hours, then to 12, 4, 2 and 1 hours, each
// window kept around noon. At one hour the button refuses, and zooming back in retraces the same
// windows before returning to days.
TEST(ZoomTest, NarrowingFromDaysIntoHoursAndBack) {
    ChartFixture f;
    f.DayView(kMar1, kMar1 + 2);
    EXPECT_TRUE(ZoomOut1BtClick(f.Ws, f.Box));  // 2 March alone: its 24 hours
    EXPECT_EQ(f.Ws.HourZoom, 1);
    EXPECT_EQ(f.Ws.PeriodStart, kMar1 + 1);
    EXPECT_EQ(Window(f.Ws), "2.3 0h +24h");
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(ZoomOut1BtClick(f.Ws, f.Box));
        seen.push_back(Window(f.Ws));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"2.3 6h +12h", "2.3 10h +4h", "2.3 11h +2h",
                                              "2.3 11h +1h"}));
    EXPECT_FALSE(ZoomOut1BtClick(f.Ws, f.Box));
    seen.clear();
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(ZoomIn1BtClick(f.Ws, f.Box));
        seen.push_back(Window(f.Ws));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"2.3 11h +2h", "2.3 10h +4h", "2.3 6h +12h",
                                              "2.3 0h +24h"}));
    EXPECT_TRUE(ZoomIn1BtClick(f.Ws, f.Box));  // back to days: two of them
    EXPECT_EQ(f.Ws.HourZoom, 0);
    EXPECT_EQ(f.Ws.PeriodEnd - f.Ws.PeriodStart, 1);
}

// Here ZoomeOut2 keeps returning true even after HourZoom has reached its limit of 5. A span
// already above 120 days refuses both zoom-in buttons, while a 119-day span may still grow to 133
// in one large step.
TEST(ZoomTest, LargeStepsAndTheHundredTwentyDayLimit) {
    ChartFixture f;
    f.DayView(kMar1, kMar1 + 20);
    ZoomeOut2BtClick(f.Ws, f.Box);
    EXPECT_EQ(f.Ws.PeriodEnd - f.Ws.PeriodStart, 6);
    ZoomeOut2BtClick(f.Ws, f.Box);
    EXPECT_EQ(f.Ws.PeriodEnd - f.Ws.PeriodStart, 2);
    ZoomeOut2BtClick(f.Ws, f.Box);  // as "< >": one day, its 24 hours
    EXPECT_EQ(f.Ws.PeriodEnd - f.Ws.PeriodStart, 0);
    EXPECT_EQ(f.Ws.HourZoom, 1);
    ZoomeOut2BtClick(f.Ws, f.Box);
    EXPECT_EQ(f.Ws.HourZoom, 3);
    ZoomeOut2BtClick(f.Ws, f.Box);
    EXPECT_EQ(f.Ws.HourZoom, 5);
    EXPECT_TRUE(ZoomeOut2BtClick(f.Ws, f.Box));
    EXPECT_EQ(f.Ws.HourZoom, 5);

    f.DayView(kMar1, kMar1 + 119.5);
    EXPECT_TRUE(ZoomIn1BtClick(f.Ws, f.Box));
    EXPECT_DOUBLE_EQ(f.Ws.PeriodEnd - f.Ws.PeriodStart, 121.5);
    EXPECT_FALSE(ZoomIn1BtClick(f.Ws, f.Box));
    EXPECT_FALSE(ZoomIn2BtClick(f.Ws, f.Box));
    f.DayView(kMar1, kMar1 + 119);
    EXPECT_TRUE(ZoomIn2BtClick(f.Ws, f.Box));
    EXPECT_EQ(f.Ws.PeriodEnd - f.Ws.PeriodStart, 133);
}

// In hour view a line step moves the window by one hour, and PeriodEnd moves to the next day once
// the window crosses midnight. After 24 steps both period bounds lie on 2 March; in the 1-hour
// view, stepping back across midnight restores the period to 1 March alone.
TEST(HorizontalScrollTest, HoursStepOverMidnight) {
    ChartFixture f;
    f.HourView(kMar1);
    auto r = HScrollBarScroll(f.Ws, ScrollCode::scLineDown, 50, f.Box);
    EXPECT_TRUE(r.Repaint);
    EXPECT_EQ(r.Position, 50);
    EXPECT_EQ(Window(f.Ws), "1.3 1h +24h");
    EXPECT_EQ(f.Ws.PeriodEnd, kMar1 + 1);
    for (int i = 0; i < 23; ++i) HScrollBarScroll(f.Ws, ScrollCode::scLineDown, 50, f.Box);
    EXPECT_EQ(Window(f.Ws), "2.3 0h +24h");
    EXPECT_EQ(f.Ws.PeriodStart, kMar1 + 1);
    EXPECT_EQ(f.Ws.PeriodEnd, kMar1 + 1);
    HScrollBarScroll(f.Ws, ScrollCode::scLineUp, 50, f.Box);
    EXPECT_EQ(Window(f.Ws), "1.3 23h +24h");

    ChartFixture one;
    one.HourView(kMar1);
    one.Ws.HourZoom = 5;
    one.Ws.HourOffset = 23;
    HScrollBarScroll(one.Ws, ScrollCode::scLineDown, 50, one.Box);
    EXPECT_EQ(Window(one.Ws), "2.3 0h +1h");
    HScrollBarScroll(one.Ws, ScrollCode::scLineUp, 50, one.Box);
    EXPECT_EQ(Window(one.Ws), "1.3 23h +1h");
    EXPECT_EQ(one.Ws.PeriodEnd, kMar1);
}

TEST(HorizontalScrollTest, DaysMoveByTheirCodesAndKeepTheSpan) {
    struct Step {
        ScrollCode Code;
        int Pos;
        double Moved;  // days PeriodStart moves
    };
    const Step steps[] = {
        {ScrollCode::scLineUp, 50, -1},   {ScrollCode::scLineDown, 50, 1},
        {ScrollCode::scPageUp, 50, -7},   {ScrollCode::scPageDown, 50, 7},
        {ScrollCode::scTop, 50, -5},      {ScrollCode::scBottom, 50, 5},
        {ScrollCode::scPosition, 70, 20}, {ScrollCode::scPosition, 60, 10},
        {ScrollCode::scTrack, 90, 0},     {ScrollCode::scEndScroll, 90, 0},
    };
    ChartFixture f;
    f.DayView(kMar1, kMar1 + 6);
    for (const Step& s : steps) {
        const TDateTime before = f.Ws.PeriodStart;
        auto r = HScrollBarScroll(f.Ws, s.Code, s.Pos, f.Box);
        // Moved is measured from the start before each step, so scPosition 60 right after 70 still
        // moves 10 days: the position counts from 50 each time, not from the previous position.
        EXPECT_EQ(f.Ws.PeriodStart - before, s.Moved) << static_cast<int>(s.Code);
        EXPECT_EQ(f.Ws.PeriodEnd - f.Ws.PeriodStart, 6);
        EXPECT_EQ(r.Repaint, s.Moved != 0);
    }
}
