// Row layout and value scales on the recording canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "ChartFixture.h"
#include "chart/VerticalScroll.h"

using namespace chartlog;
using namespace chartlog::test;

namespace {

const TDateTime kDay = EncodeDate(2024, 3, 5);

// Horizontal lines across the paint box (separators) and dotted scale lines.
std::vector<int> LinesY(const std::vector<std::string>& log, const std::string& style, int x1) {
    std::vector<int> ys;
    for (const auto& l : Only(log, "Line")) {
        auto f = Fields(l);
        if (f[2] == f[4] && f[7] == style && f[1] == std::to_string(x1))
            ys.push_back(std::stoi(f[2]));
    }
    return ys;
}

std::vector<std::string> TextsFrom(const std::vector<std::string>& log, int x) {
    std::vector<std::string> out;
    for (const auto& l : Only(log, "Text"))
        if (Fields(l)[1] == std::to_string(x)) out.push_back(Fields(l)[2] + ":" + Fields(l).back());
    return out;
}

}  // namespace

TEST(RowLayoutTest, RowsFollowEachOtherWithOnePixelBetween) {
    ChartFixture f(753, 400);
    f.AddState("A", 2, 20);
    f.AddState("B", 2, 120);
    f.AddState("C", 2, 20);
    f.DayView(kDay, kDay + 1);
    const auto log = f.Paint(kDay + 5);
    EXPECT_EQ(f.Ws.RowTop(0), 64);
    EXPECT_EQ(f.Ws.RowTop(1), 85);
    EXPECT_EQ(f.Ws.RowTop(2), 206);
    EXPECT_EQ(LinesY(log, "solid", 0), (std::vector<int>{64, 84, 205, 226}));
    // Labels centred in their rows (th 13): y - Height/2 - 6.
    EXPECT_EQ(TextsFrom(log, 5).size(), 6u);
    EXPECT_EQ(TextsFrom(log, 5)[3], "68:A");
    EXPECT_EQ(TextsFrom(log, 5)[4], "139:B");
    EXPECT_EQ(f.Ws.LastIndex, 2);
    EXPECT_EQ(f.Ws.BottomRow, 2);
}

TEST(RowLayoutTest, ObjectOfAnotherRowTakesOnePixelAndNoLabel) {
    ChartFixture f(753, 400);
    f.AddState("A", 2, 20);
    f.AddNumeric("B", 'r').MainObj = "a";  // lookup ignores case
    f.AddState("C", 2, 20);
    f.DayView(kDay, kDay + 1);
    const auto log = f.Paint(kDay + 5);
    EXPECT_EQ(f.Ws.RowTop(1), -1);
    EXPECT_EQ(f.Ws.RowTop(2), 86);
    EXPECT_EQ(TextsFrom(log, 5).size(), 5u);
}

TEST(RowLayoutTest, LastRowThatDoesNotFitIsStillLaidOut) {
    ChartFixture f(753, 200);
    for (const char* n : {"A", "B", "C", "D"}) f.AddState(n, 2, 50);
    f.DayView(kDay, kDay + 1);
    f.Paint(kDay + 5);
    // Rows at 64, 115, 166 (cut off at 200); D is not reached.
    EXPECT_EQ(f.Ws.RowTop(2), 166);
    EXPECT_EQ(f.Ws.RowTop(3), -1);
    EXPECT_EQ(f.Ws.BottomRow, 2);
    EXPECT_EQ(f.Ws.LastIndex, 3);

    f.Ws.TopRow = 7;  // beyond the list: nothing laid out
    f.Paint(kDay + 5);
    EXPECT_EQ(f.Ws.BottomRow, 3);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(f.Ws.RowTop(i), -1);
}

TEST(RowLayoutTest, ScaleLabelsTheRangeAndTheLinesWithRoom) {
    ChartFixture f(753, 400);
    THistObj& o = f.AddNumeric("Wert", 'r', 120);
    o.SkalaUnit = 10;
    f.DayView(kDay, kDay + 1);
    const auto log = f.Paint(kDay + 5);
    // Bottom 184; lines every 12 pixels from 10 to 90.
    EXPECT_EQ(LinesY(log, "dot", 84),
              (std::vector<int>{172, 160, 148, 136, 124, 112, 100, 88, 76}));
    // wl = 3*6 + 4 + 4: labels at 84 - 26; 10 and 90 lie too near the edges,
    // 40, 50 and 60 too near the row label at 118.
    EXPECT_EQ(TextsFrom(log, 58),
              (std::vector<std::string>{"64:100", "171:0", "154:20", "142:30", "94:70", "82:80"}));
    EXPECT_EQ(f.Layout.Rows[0].SkalaLabelWidth, 30);  // "99.99" in the 8-point scale font
}

// The label column follows the label font and is capped at a third of the
// box; a longer label is shortened with an ellipsis to end 10 pixels before
// the time area (recording canvas: a character is 3/4 of the point size
// wide).
TEST(RowLayoutTest, LabelColumnGrowsWithTheFontAndIsCapped) {
    const std::string longText(264, 'x');
    const std::string kEllipsis = "\xE2\x80\xA6";  // the log is UTF-8
    struct Case {
        const char* Name;
        std::string Descr;
        int FontSize;
        int Left;           // TimeAxisLeft
        std::string Drawn;  // the label as drawn
    };
    const Case cases[] = {
        {"short: the date column", "Bad", 8, 84, "Bad"},
        {"wider than the date column", std::string(20, 'a'), 8, 130, std::string(20, 'a')},
        {"the same at 14 points", std::string(20, 'a'), 14, 210, std::string(20, 'a')},
        // 43 * 6 and 25 * 10 pixels: the widest that fit 268 - 10.
        {"264 characters: a third of the box", longText, 8, 268, std::string(42, 'x') + kEllipsis},
        {"and at 14 points", longText, 14, 268, std::string(24, 'x') + kEllipsis},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ChartFixture f(804, 300);
        f.AddState("A", 2, 40).Descr = c.Descr;
        f.Ws.DesFont.Size = c.FontSize;
        f.DayView(kDay, kDay + 1);
        const auto log = f.Paint(kDay + 5);
        EXPECT_EQ(f.Ws.TimeAxisLeft, c.Left);
        std::vector<std::string> labels;
        for (const auto& t : TextsFrom(log, 5)) labels.push_back(t.substr(t.find(':') + 1));
        ASSERT_EQ(labels.size(), 4u);  // the period's three lines, then the row
        EXPECT_EQ(labels[3], c.Drawn);
        // The time axis begins at the column's edge.
        EXPECT_NE(std::find(log.begin(), log.end(),
                            "Line\t" + std::to_string(c.Left) + "\t23\t" + std::to_string(c.Left) +
                                "\t300\t8421504\t3\tsolid"),
                  log.end());
    }
}

// A scale font larger than the row label's font: the labels are kept apart
// by their own height (19 at 12 points), not the row label's (13).
TEST(RowLayoutTest, ScaleLabelsKeepApartInALargerScaleFont) {
    ChartFixture f(753, 400);
    THistObj& o = f.AddNumeric("Wert", 'r', 120);
    o.SkalaUnit = 10;
    o.SkalaFontSize = 12;
    f.DayView(kDay, kDay + 1);
    const auto log = f.Paint(kDay + 5);
    // wl = 3*9 + 4 + 4: labels at 84 - 35. The minimum at 184 - 19; lines
    // labelled only 1.5 * 19 from the edges (not 10, 20, 90), clear of the
    // row label at 118 (not 40..60) and of the label below (not 80).
    EXPECT_EQ(TextsFrom(log, 49), (std::vector<std::string>{"64:100", "165:0", "139:30", "91:70"}));
}

TEST(RowLayoutTest, FirstScaleLineIsTheFirstWholeStepAboveTheMinimum) {
    struct Case {
        double Min, Max, Step;
        int Height;
        std::vector<int> FirstOffsets;  // pixels above the row bottom
        size_t Lines;
    };
    const Case cases[] = {
        {0, 100, 5, 100, {5, 10, 15}, 19},
        {-10, 30, 5, 40, {5, 10, 15}, 7},   // -5, 0, 5 ... 25
        {0, 100, 2.5, 100, {2, 5, 7}, 40},  // 2, 4.5, 7 ...
    };
    for (const Case& c : cases) {
        ChartFixture f(753, 400);
        THistObj& o = f.AddNumeric("W", 'r', c.Height);
        o.CurMinVal = c.Min;
        o.CurMaxVal = c.Max;
        o.SkalaUnit = c.Step;
        f.DayView(kDay, kDay + 1);
        const auto ys = LinesY(f.Paint(kDay + 5), "dot", 84);
        SCOPED_TRACE(c.Step);
        ASSERT_EQ(ys.size(), c.Lines);
        const int bottom = 64 + c.Height;
        for (size_t i = 0; i < c.FirstOffsets.size(); ++i)
            EXPECT_EQ(bottom - ys[i], c.FirstOffsets[i]);
    }
}

TEST(RowLayoutTest, ScaleNumbersUseTheLocaleAndTheDecimals) {
    ChartFixture f(753, 400);
    THistObj& o = f.AddNumeric("T", 'r', 60);
    o.CurMaxVal = 22.5;
    o.Decimals = 1;
    f.DayView(kDay, kDay + 1);
    auto log = f.Paint(kDay + 5);
    auto texts = Only(log, "Text");
    EXPECT_NE(std::find_if(texts.begin(), texts.end(),
                           [](const std::string& l) { return Fields(l).back() == "22,5"; }),
              texts.end());
    f.Ws.FmtSettings = FormatSettings::English();
    texts = Only(f.Paint(kDay + 5), "Text");
    EXPECT_NE(std::find_if(texts.begin(), texts.end(),
                           [](const std::string& l) { return Fields(l).back() == "22.5"; }),
              texts.end());
}

TEST(RowLayoutTest, EmptyRangeWithAStepDrawsNoScaleLinesAndGoesOn) {
    ChartFixture f(753, 400);
    THistObj& o = f.AddNumeric("Leer", 'r');
    o.CurMinVal = o.CurMaxVal = 50;
    o.SkalaUnit = 10;
    f.AddNumeric("Danach", 'r');
    f.SetEntries({{kDay + 0.25, 0, 50}, {kDay + 0.25, 1, 40}});
    f.DayView(kDay, kDay + 1);
    const auto log = f.Paint(kDay + 0.5);
    EXPECT_TRUE(LinesY(log, "dot", 84).empty());
    EXPECT_EQ(f.Ws.RowTop(1), 165);
    // Both labels of the empty range, and the values of both rows: the empty
    // range maps every value to y 0.
    const auto values = f.ValueCalls(kDay + 0.5);
    EXPECT_NE(std::find_if(values.begin(), values.end(),
                           [](const std::string& l) { return Fields(l)[2] == "0"; }),
              values.end());
    EXPECT_NE(std::find_if(values.begin(), values.end(),
                           [](const std::string& l) { return Fields(l)[2] == "225"; }),
              values.end());
}

TEST(RowLayoutTest, TinyScaleStepEndsAndPaintsEveryPixelRowOnce) {
    ChartFixture f(753, 400);
    THistObj& o = f.AddNumeric("Viel", 'r', 50);
    o.CurMaxVal = 1e9;
    o.SkalaUnit = 1e-3;  // far below the float resolution of the range
    f.DayView(kDay, kDay + 1);
    const auto plain = f.Paint(kDay + 5, WalkMode::Plain);
    const auto lines = LinesY(plain, "dot", 84);
    EXPECT_LE(lines.size(), 4096u);
    EXPECT_FALSE(lines.empty());
    // The picture's own walk leaves out lines that repeat a pixel row.
    const auto reduced = LinesY(f.Paint(kDay + 5, WalkMode::Auto), "dot", 84);
    std::vector<int> rows = lines;
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    EXPECT_EQ(reduced, rows);
}

// A view file can hold any whole number as a row height: "H=2147483647"
// overflowed the layout's running y (the release build drew rows at about
// -2^31), and heights near the other end climbed past the integer range.
TEST(RowLayoutTest, ExtremeRowHeightsNeitherOverflowNorHideTheRest) {
    for (const int extreme : {std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(extreme);
        ChartFixture f;
        f.AddNumeric("A", 'l', extreme);
        f.AddState("B", 2, extreme);
        f.AddNumeric("C", 'u', 40);
        f.SetEntries({{kDay + 0.1, 0, 50}, {kDay + 0.2, 1, 1}, {kDay + 0.3, 2, 20}});
        f.HourView(kDay);
        for (const WalkMode walk : {WalkMode::Plain, WalkMode::Auto}) f.Paint(kDay + 1, walk);
        EXPECT_GE(f.Ws.RowTop(0), f.Ws.HeaderHeight);
        for (const ScrollCode code : {ScrollCode::scPageDown, ScrollCode::scPageUp,
                                      ScrollCode::scBottom, ScrollCode::scLineUp}) {
            VScrollBarScroll(f.Ws, code, 0, f.Box);
            f.Paint(kDay + 1);
        }
    }
}
