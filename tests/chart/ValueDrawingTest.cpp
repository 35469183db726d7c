// Every draw type with its lead-in, segments and final segment, on the
// recording canvas. The 24-hour view of one day over a time area of 720
// pixels puts hour h at x 84 + 30 h; the first numeric row (range 0..100,
// height 100) puts value v at y 164 - v.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ChartFixture.h"

using namespace chartlog;
using namespace chartlog::test;

namespace {

const TDateTime kDay = EncodeDate(2024, 3, 5);
constexpr TDateTime H = 1.0 / 24;
const TDateTime kLate = kDay + 3;  // the present lies after the chart

std::vector<std::string> Values(ChartFixture& f, TDateTime now = kLate) {
    f.HourView(kDay);
    return Geometry(f.ValueCalls(now));
}

using Calls = std::vector<std::string>;

}  // namespace

TEST(ValueDrawingTest, EmptyTableDrawsNoValues) {
    ChartFixture f;
    f.AddNumeric("A", 'r');
    EXPECT_TRUE(Values(f).empty());
}

TEST(ValueDrawingTest, StepLineWithItsChangeBeforeThePeriodRunsAcross) {
    ChartFixture f;
    f.AddNumeric("A", 'r');
    f.SetEntries({{kDay - 12 * H, 0, 20}});
    EXPECT_EQ(Values(f), Calls{"Line\t84\t144\t804\t144"});
}

TEST(ValueDrawingTest, StepLineLeadInStartsRightOfTheScaleLabels) {
    ChartFixture f;
    f.AddNumeric("A", 'r').SkalaUnit = 10;  // label width of "99.99": 30
    f.SetEntries({{kDay + 6 * H, 0, 30}});
    // Lead-in from 84 + 30, final segment up to the present (12:00).
    f.HourView(kDay);
    const auto calls = f.ValueCalls(kDay + 12 * H);
    EXPECT_EQ(Geometry(calls), (Calls{"Line\t114\t134\t264\t134", "Line\t264\t134\t444\t134"}));
    EXPECT_EQ(Fields(calls[0])[5], "16711680");  // the object's colour
    EXPECT_EQ(Fields(calls[0])[6], "2");         // and pen width
}

TEST(ValueDrawingTest, RepeatedValueDoesNotMoveTheSegmentStart) {
    ChartFixture f;
    f.AddNumeric("A", 'r');
    f.SetEntries({{kDay + 2 * H, 0, 10}, {kDay + 4 * H, 0, 10}, {kDay + 6 * H, 0, 20}});
    EXPECT_EQ(Values(f), (Calls{"Line\t84\t154\t144\t154",                               // lead-in
                                "Line\t144\t154\t204\t154", "Line\t204\t154\t204\t154",  // 04:00
                                "Line\t144\t154\t264\t154", "Line\t264\t154\t264\t144",  // 06:00
                                "Line\t264\t144\t804\t144"}));                           // final
}

TEST(ValueDrawingTest, LinearStartsWithTheValueAtTheLeftEdgeAndEndsAtItsLastEntry) {
    ChartFixture f;
    f.AddNumeric("A", 'l').SkalaUnit = 10;
    f.SetEntries({{kDay - 1 * H, 0, 10}, {kDay + 3 * H, 0, 48}, {kDay + 5 * H, 0, 40}});
    // 19.5 at midnight, drawn at the left edge (not right of it by the
    // width of the scale labels).
    EXPECT_EQ(Values(f), (Calls{"Line\t84\t144\t174\t116", "Line\t174\t116\t234\t124"}));
    // A change just after midnight: the line starts at the left edge, not
    // 30 pixels on and back.
    f.SetEntries({{kDay - 1 * H, 0, 10}, {kDay + 0.1 * H, 0, 20}, {kDay + 5 * H, 0, 40}});
    EXPECT_EQ(Values(f), (Calls{"Line\t84\t144\t87\t144", "Line\t87\t144\t234\t124"}));
}

TEST(ValueDrawingTest, ValuesOutsideTheRangeLieOnTheRowEdges) {
    ChartFixture f;
    f.AddNumeric("A", 'r');
    f.SetEntries({{kDay + 2 * H, 0, 150}, {kDay + 4 * H, 0, -20}});
    EXPECT_EQ(Values(f), (Calls{"Line\t84\t64\t144\t64", "Line\t144\t64\t204\t64",
                                "Line\t204\t64\t204\t164", "Line\t204\t164\t804\t164"}));
}

TEST(ValueDrawingTest, BlocksFromZeroAndHangingBlocks) {
    ChartFixture f;
    f.AddNumeric("U", 'u');
    f.AddNumeric("O", 'o');  // second row: RowTop 165
    f.SetEntries({{kDay + 2 * H, 0, 30},
                  {kDay + 2 * H, 1, 30},
                  {kDay + 4 * H, 0, 60},
                  {kDay + 4 * H, 1, 60.7}});
    f.HourView(kDay);
    const auto all = f.ValueCalls(kDay + 6 * H);
    EXPECT_EQ(Geometry(all), (Calls{"Rect\t84\t164\t144\t134",   // lead-in from the bottom
                                    "Rect\t84\t165\t144\t195",   // hanging 30 deep
                                    "Rect\t144\t164\t204\t134",  // segment at the old value
                                    "Rect\t144\t165\t204\t195",
                                    "Rect\t204\t164\t264\t104",     // final segments to 06:00
                                    "Rect\t204\t165\t264\t225"}));  // 60.7 hangs 60 deep
    for (const auto& l : all) {
        EXPECT_EQ(Fields(l)[5], "16711680");  // pen and brush: the object's colour
        EXPECT_EQ(Fields(l)[8], "16711680");
        EXPECT_EQ(Fields(l)[6], "1");
    }
}

TEST(ValueDrawingTest, TwoStateBars) {
    struct Case {
        const char* Name;
        std::vector<Entry> Entries;
        int Allv, Bi;
        Calls Want;
    };
    // Row 64..84: bars from y 67 to 82.
    const Case cases[] = {
        {"on from 8 to 10",
         {{kDay + 8 * H, 0, 1}, {kDay + 10 * H, 0, 0}},
         0,
         0,
         {"Rect\t324\t67\t384\t82"}},
        {"still on", {{kDay + 8 * H, 0, 1}}, 0, 0, {"Rect\t324\t67\t804\t82"}},
        {"first entry off", {{kDay + 6 * H, 0, 0}}, 0, 0, {"Rect\t84\t67\t264\t82"}},
        {"pulses",
         {{kDay + 8 * H, 0, 0}, {kDay + 9 * H, 0, 1}, {kDay + 10 * H, 0, 1}},
         60,
         0,
         {"Rect\t84\t67\t324\t82", "Rect\t354\t67\t359\t82", "Rect\t354\t67\t804\t82"}},
        {"pulse per entry",
         {{kDay + 8 * H, 0, 0}, {kDay + 9 * H, 0, 1}, {kDay + 10 * H, 0, 1}},
         60,
         1,
         {"Rect\t84\t67\t324\t82", "Rect\t354\t67\t359\t82", "Rect\t384\t67\t389\t82"}},
    };
    for (const Case& c : cases) {
        ChartFixture f;
        THistObj& o = f.AddState("L", 2);
        o.Allv = c.Allv;
        o.Bi = c.Bi;
        f.SetEntries(c.Entries);
        f.HourView(kDay);
        const auto all = f.ValueCalls(kLate);
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Geometry(all), c.Want);
        for (const auto& l : all) {
            EXPECT_EQ(Fields(l)[5], "12632256");  // silver outline
            EXPECT_EQ(Fields(l)[8], "16711680");  // the object's colour
        }
    }
}

// A state shorter than a bar's outline (under 3 pixels, 6 minutes here)
// is drawn in its colour alone, at least one pixel wide; a state entered
// and left inside one pixel column (2 minutes) no longer vanishes. Longer
// states keep the silver outline.
TEST(ValueDrawingTest, ShortStatesShowInTheirColour) {
    const TDateTime M = H / 60;
    struct Case {
        const char* Name;
        std::vector<Entry> Entries;
        int Allv, Bi;
        TDateTime Now;
        Calls Want;
        bool Outlined;  // silver outline, else pen in the object's colour
    };
    const Case cases[] = {
        {"on and off in one column",
         {{kDay + 8 * H, 0, 1}, {kDay + 8 * H + 0.8 * M, 0, 0}},
         0,
         0,
         kLate,
         {"Rect\t324\t67\t325\t82"},
         false},
        {"two columns",
         {{kDay + 8 * H, 0, 1}, {kDay + 8 * H + 4 * M, 0, 0}},
         0,
         0,
         kLate,
         {"Rect\t324\t67\t326\t82"},
         false},
        {"three columns keep the outline",
         {{kDay + 8 * H, 0, 1}, {kDay + 8 * H + 6 * M, 0, 0}},
         0,
         0,
         kLate,
         {"Rect\t324\t67\t327\t82"},
         true},
        {"a ring of 30 seconds",
         {{kDay - H, 0, 1}, {kDay + 9 * H, 0, 1}, {kDay + 9 * H + 5 * M, 0, 1}},
         3,
         1,
         kLate,
         {"Rect\t354\t67\t355\t82", "Rect\t356\t67\t357\t82"},
         false},
        {"on since a moment ago",
         {{kDay + 10 * H, 0, 1}},
         0,
         0,
         kDay + 10 * H + 0.5 * M,
         {"Rect\t384\t67\t385\t82"},
         false},
        // A state that does not reach into the chart keeps its rectangle
        // without width, which sets no pixel.
        {"ended at the left edge",
         {{kDay - H, 0, 1}, {kDay, 0, 0}},
         0,
         0,
         kLate,
         {"Rect\t84\t67\t84\t82"},
         true},
        {"present before the chart",
         {{kDay - H, 0, 1}},
         0,
         0,
         kDay - 0.5 * H,
         {"Rect\t84\t67\t84\t82"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ChartFixture f;
        THistObj& o = f.AddState("L", 2);
        o.Allv = c.Allv;
        o.Bi = c.Bi;
        f.SetEntries(c.Entries);
        f.HourView(kDay);
        const auto all = f.ValueCalls(c.Now);
        EXPECT_EQ(Geometry(all), c.Want);
        for (const auto& l : all) {
            EXPECT_EQ(Fields(l)[5], c.Outlined ? "12632256" : "16711680");
            EXPECT_EQ(Fields(l)[8], "16711680");
        }
    }
}

TEST(ValueDrawingTest, MultiStateColoursComeFromTheStateFields) {
    ChartFixture f;
    THistObj& o = f.AddState("F", 3);
    o.Colors = "255;65280;16711680;";
    f.SetEntries(
        {{kDay + 2 * H, 0, 0}, {kDay + 4 * H, 0, 1}, {kDay + 6 * H, 0, 3}, {kDay + 8 * H, 0, 0}});
    f.HourView(kDay);
    const auto all = f.ValueCalls(kLate);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(Geometry(all[0]), "Rect\t84\t67\t144\t82");  // lead-in of state 0: own colour
    EXPECT_EQ(Fields(all[0])[8], "16711680");
    EXPECT_EQ(Fields(all[1])[8], "255");    // state 0: field 1
    EXPECT_EQ(Fields(all[2])[8], "65280");  // state 1: field 2
    // State 3 takes field 4, which is empty: the brush of the drawing before.
    EXPECT_EQ(Geometry(all[3]), "Rect\t264\t67\t324\t82");
    EXPECT_EQ(Fields(all[3])[8], "65280");

    o.Colors = "gelb;";
    f.SetEntries({{kDay + 2 * H, 0, 0}, {kDay + 4 * H, 0, 1}});
    const auto white = f.ValueCalls(kLate);
    EXPECT_EQ(Fields(white[1])[8], "16777215");
}

TEST(ValueDrawingTest, ObjectDrawnIntoItsMainObjectsRow) {
    ChartFixture f;
    f.AddNumeric("Y", 'r').MainObj = "X";
    f.AddNumeric("A", 'r');
    f.AddNumeric("X", 'r').Color = 255;
    f.Ws.HistObjs[0].Color = 65280;
    f.SetEntries({{kDay + 6 * H, 0, 40}, {kDay + 9 * H, 0, 50}});
    // X's row is the second one (RowTop 166: Y takes one pixel, A 101).
    const auto all = Values(f);
    EXPECT_EQ(all, (Calls{"Line\t84\t226\t264\t226", "Line\t264\t226\t354\t226",
                          "Line\t354\t226\t354\t216", "Line\t354\t216\t804\t216"}));

    // Scrolled to X: Y stands before TopRow but is drawn whole into X's row
    // (lead-in, segment, final segment), not from a stale running state.
    f.Ws.TopRow = 2;
    EXPECT_EQ(Values(f), (Calls{"Line\t84\t124\t264\t124", "Line\t264\t124\t354\t124",
                                "Line\t354\t124\t354\t114", "Line\t354\t114\t804\t114"}));
    EXPECT_EQ(f.Ws.BottomRow, 2);

    // X scrolled away: Y's entries are not drawn.
    f.Ws.HistObjs.Move(2, 1);
    f.Ws.TopRow = 2;
    EXPECT_TRUE(Values(f).empty());
}

TEST(ValueDrawingTest, EntriesWithoutAnObjectOrTimeAreSkipped) {
    ChartFixture f;
    f.AddNumeric("A", 'r');
    f.SetEntries({{kDay + 2 * H, 3, 10},   // beyond the view list
                  {kDay + 3 * H, -1, 10},  // no view object
                  {0, 0, 10},              // no time
                  {kDay + 4 * H, 0, 20}});
    EXPECT_EQ(Values(f), (Calls{"Line\t84\t144\t204\t144", "Line\t204\t144\t804\t144"}));
}

TEST(ValueDrawingTest, NoValueMarkerRestartsTheLeadIn) {
    ChartFixture f;
    f.AddNumeric("A", 'r');
    f.SetEntries({{kDay + 2 * H, 0, 10}, {kDay + 3 * H, 0, kNoValue}, {kDay + 5 * H, 0, 20}});
    EXPECT_EQ(Values(f), (Calls{"Line\t84\t154\t144\t154", "Line\t144\t154\t174\t154",
                                "Line\t174\t154\t174\t164",  // to the marker, on the bottom
                                "Line\t84\t144\t234\t144",   // lead-in again
                                "Line\t234\t144\t804\t144"}));
    // A value below the marker draws no segment at the next change.
    f.SetEntries({{kDay + 2 * H, 0, -1e7}, {kDay + 4 * H, 0, 20}});
    EXPECT_EQ(Values(f), (Calls{"Line\t84\t164\t144\t164", "Line\t204\t144\t804\t144"}));
}

TEST(ValueDrawingTest, FinalSegmentsEndAtThePresentMoment) {
    ChartFixture f;
    f.AddNumeric("A", 'r');
    f.AddState("B", 2);
    f.SetEntries({{kDay + 2 * H, 0, 10}, {kDay + 2 * H, 1, 1}});
    f.HourView(kDay);
    const auto all = Geometry(f.ValueCalls(kDay + 10 * H));
    EXPECT_EQ(all.back(), "Rect\t144\t168\t384\t183");
    EXPECT_EQ(all[all.size() - 2], "Line\t144\t154\t384\t154");
}

TEST(ValueDrawingTest, FarAwayTimesAndOddValuesStayInRange) {
    ChartFixture f;
    f.AddNumeric("L", 'l');
    f.AddNumeric("R", 'r').CurMaxVal = 1e-300;
    f.SetEntries({{kDay + 2 * H, 0, 10},
                  {kDay + 365.0 * 900, 0, 1e300},
                  {kDay + 2 * H, 1, std::numeric_limits<double>::quiet_NaN()},
                  {kDay + 365.0 * 900, 1, -1e300}});
    for (WalkMode walk : {WalkMode::Plain, WalkMode::Auto}) {
        f.HourView(kDay);
        for (const auto& l : f.Paint(kLate, walk)) {
            const auto fields = Fields(l);
            if (fields[0] != "Line" && fields[0] != "Rect") continue;
            for (size_t i = 1; i < 5 && i < fields.size(); ++i)
                EXPECT_LT(std::abs(std::stoll(fields[i])), 1LL << 29) << l;
        }
    }
}

// Letters no code names draw as before: an unknown draw type as the blank
// one; an object of an unknown kind as a state object in the walk, with
// neither lead-in nor final segment (those are kind U's).
TEST(ValueDrawingTest, UnknownLettersDrawAsTheirFallbacks) {
    struct Case {
        const char* Name;
        char Kind, DrawType;
        Calls Want;
    };
    const Calls bars = {"Rect\t84\t67\t144\t82", "Rect\t204\t67\t264\t82",
                        "Rect\t324\t67\t804\t82"};
    const Case cases[] = {
        {"state, blank", 'U', ' ', bars},
        {"state, unknown draw type", 'U', 'z', bars},
        {"unknown kind", 'Q', ' ', {"Rect\t204\t67\t264\t82"}},
        {"numeric, unknown draw type", 'N', 'z', {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ChartFixture f;
        THistObj& o = f.AddState("S", 2);
        o.Kind = ObjKind{c.Kind};
        o.DrawType = DrawStyle{c.DrawType};
        f.SetEntries({{kDay + 2 * H, 0, 0},
                      {kDay + 4 * H, 0, 1},
                      {kDay + 6 * H, 0, 0},
                      {kDay + 8 * H, 0, 1}});
        EXPECT_EQ(Values(f), c.Want);
    }
}
