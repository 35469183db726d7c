// The window rules and the time axis, on the recording canvas.
#include <gtest/gtest.h>

#include <algorithm>

#include "ChartFixture.h"
#include "chart/Repaint.h"
#include "chart/TimeWindow.h"

using namespace chartlog;
using namespace chartlog::test;

namespace {

const TDateTime kTue = EncodeDate(2024, 3, 5);  // Tuesday, 5 March 2024

bool Has(const std::vector<std::string>& log, const std::string& geometry) {
    for (const auto& l : log)
        if (Geometry(l) == geometry) return true;
    return false;
}

std::vector<std::string> TextsAt(const std::vector<std::string>& log, int y) {
    std::vector<std::string> out;
    for (const auto& l : Only(log, "Text"))
        if (Fields(l)[2] == std::to_string(y)) out.push_back(Fields(l)[1] + ":" + Fields(l).back());
    return out;
}

// Vertical lines from y1 down to the bottom, with pen colour, width, style.
std::vector<std::string> VLines(const std::vector<std::string>& log, int y1, int bottom) {
    std::vector<std::string> out;
    for (const auto& l : Only(log, "Line")) {
        auto f = Fields(l);
        if (f[1] == f[3] && f[2] == std::to_string(y1) && f[4] == std::to_string(bottom))
            out.push_back(f[1] + " " + f[5] + " " + f[6] + " " + f[7]);
    }
    return out;
}

}  // namespace

TEST(TimeWindowTest, InitialPeriodAndDayRule) {
    Workspace ws;
    SetInitialPeriod(ws, kTue + 0.6);
    EXPECT_EQ(ws.PeriodStart, kTue - 1);
    EXPECT_EQ(ws.PeriodEnd, kTue);

    ws.PeriodStart = EncodeDate(2024, 3, 2) + EncodeTime(14, 30, 0);
    ws.PeriodEnd = EncodeDate(2024, 3, 4) + EncodeTime(8, 0, 0);
    EXPECT_EQ(ApplyDayViewRule(ws), 2);
    EXPECT_EQ(ws.ViewStart, EncodeDate(2024, 3, 2));
    EXPECT_DOUBLE_EQ(ws.ViewEnd, EncodeDate(2024, 3, 4) + EncodeTime(23, 59, 59));

    ws.PeriodEnd = ws.PeriodStart - 3;  // before the start: one day
    EXPECT_EQ(ApplyDayViewRule(ws), 0);
    EXPECT_EQ(ws.PeriodEnd, ws.PeriodStart);
}

TEST(TimeWindowTest, HourRuleAfterStepsOverMidnight) {
    struct Case {
        int Zoom, Offset, Step;
        TDateTime Start, End;          // before
        TDateTime WantStart, WantEnd;  // after
        int WantOffset;
    };
    const TDateTime d = kTue;
    const Case cases[] = {
        {1, -1, 1, d, d, d - 1, d, 23},         // back from 00:00 in the 24-hour view
        {5, 24, 2, d, d, d + 1, d + 1, 0},      // forward from 23:00 in the 1-hour view
        {5, -1, 1, d, d, d - 1, d - 1, 23},     // back from 00:00 in the 1-hour view
        {1, 1, 2, d, d, d, d + 1, 1},           // the window begins to cross midnight
        {1, 24, 2, d, d + 1, d + 1, d + 1, 0},  // 24 steps on: the next day from 00:00
        {2, 12, 1, d, d + 1, d, d, 12},         // back until the window ends at midnight
    };
    for (const Case& c : cases) {
        Workspace ws;
        ws.HourZoom = c.Zoom;
        ws.HourOffset = c.Offset;
        ws.HourStep = c.Step;
        ws.PeriodStart = c.Start;
        ws.PeriodEnd = c.End;
        ApplyHourViewRule(ws);
        SCOPED_TRACE(std::to_string(c.Zoom) + "/" + std::to_string(c.Offset));
        EXPECT_EQ(ws.PeriodStart, c.WantStart);
        EXPECT_EQ(ws.PeriodEnd, c.WantEnd);
        EXPECT_EQ(ws.HourOffset, c.WantOffset);
        EXPECT_DOUBLE_EQ(ws.ViewStart, c.WantStart + c.WantOffset / 24.0);
        EXPECT_DOUBLE_EQ(ws.ViewEnd, ws.ViewStart + HoursShown(c.Zoom) / 24.0);
    }
}

TEST(DayAxisTest, TwoWideDaysGetHourMarksAndThickGrayDayLines) {
    ChartFixture f(753, 300);  // time area 669 pixels
    f.DayView(kTue, kTue + 1);
    const auto log = f.Paint(kTue + 5);
    EXPECT_DOUBLE_EQ(f.Ws.DayWidth, 335);
    // Second drawing of each day line: gray, 3 wide, from LineHeight + 10.
    EXPECT_EQ(VLines(log, 23, 300),
              (std::vector<std::string>{"84 12632256 1 solid", "84 8421504 3 solid",
                                        "419 12632256 1 solid", "419 8421504 3 solid"}));
    // Day number and weekday centred in the column, hour labels of the marks.
    EXPECT_EQ(TextsAt(log, 25), (std::vector<std::string>{"247:5", "582:6"}));
    EXPECT_EQ(TextsAt(log, 38), (std::vector<std::string>{"247:Di", "582:Mi"}));
    const auto hours = TextsAt(log, 51);
    EXPECT_EQ(std::vector<std::string>(hours.begin(), hours.begin() + 7),
              (std::vector<std::string>{"245:12", "162:06", "329:18", "120:03", "204:09", "287:15",
                                        "371:21"}));
    // 7 labelled and 16 unlabelled hour lines per day, silver, from HeaderHeight.
    EXPECT_EQ(VLines(log, 64, 300).size(), 2u * 23u);
    // No month line, no week line, no week number.
    EXPECT_TRUE(VLines(log, 5, 300).empty());
    EXPECT_TRUE(TextsAt(log, 6).size() == 1);  // only the period's first date
}

TEST(DayAxisTest, HundredTwentyDaysShowWeeksAndMonthsOnly) {
    ChartFixture f(753, 300);
    const TDateTime from = EncodeDate(2024, 3, 1);  // a Friday, first of a month
    f.DayView(from, from + 119);
    const auto log = f.Paint(from + 200);
    EXPECT_NEAR(f.Ws.DayWidth, 550.0 / 120 + 1, 1e-9);
    EXPECT_TRUE(TextsAt(log, 25).empty());  // no day numbers
    EXPECT_TRUE(TextsAt(log, 51).empty());  // no hour marks
    // Month lines (black, 2 wide, from y 5) on 1 March, 1 April, 1 May, 1 June.
    int monthLines = 0, weekLines = 0;
    for (const auto& l : VLines(log, 5, 300)) {
        if (l.find(" 0 2 solid") != std::string::npos) ++monthLines;
        if (l.find(" 12632256 1 solid") != std::string::npos) ++weekLines;
    }
    EXPECT_EQ(monthLines, 4);
    EXPECT_EQ(weekLines, 17);  // Mondays 4 March .. 24 June
    // Week numbers in bold at x + 10, the first Monday is in week 10.
    int bold = 0;
    for (const auto& l : Only(log, "Text"))
        if (Fields(l)[5] == "1" && Fields(l)[2] == "6" && Fields(l)[1] != "5") ++bold;
    EXPECT_EQ(bold, 17);
    // The first column is a month start: its black line from y 5 at x 84, and
    // no name for the month before (the stretch from TimeAxisLeft is empty).
    EXPECT_TRUE(Has(log, "Line\t84\t5\t84\t300"));
    for (const auto& t : TextsAt(log, 6)) EXPECT_EQ(t.find("Februar"), std::string::npos);
}

// Month names stand in stretches hardly wider than themselves, right of a
// week number: centred they ran into it ("46November"). They move beside
// it or are left out; nothing on the line overlaps, and wide stretches keep
// their names centred.
TEST(DayAxisTest, MonthNamesNeverRunIntoWeekNumbers) {
    const TDateTime from = EncodeDate(2024, 3, 1);
    for (int width : {753, 1000, 1200, 1500, 2200}) {
        SCOPED_TRACE(width);
        ChartFixture f(width, 300);
        f.DayView(from, from + 119);
        const auto log = f.Paint(from + 200);
        struct Box {
            int From, To;
            std::string Text;
        };
        std::vector<Box> boxes;
        int names = 0;
        for (const auto& l : Only(log, "Text")) {
            const auto t = Fields(l);
            if (t[2] != "6" || t[1] == "5") continue;  // line 1 without the period's date
            const int x = std::stoi(t[1]);
            boxes.push_back({x, x + static_cast<int>(t.back().size()) * 6, t.back()});
            if (!std::isdigit(static_cast<unsigned char>(t.back()[0]))) ++names;
        }
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_TRUE(boxes[i].To <= boxes[j].From || boxes[j].To <= boxes[i].From)
                    << boxes[i].Text << " at " << boxes[i].From << ", " << boxes[j].Text << " at "
                    << boxes[j].From;
        if (width >= 2200) {
            EXPECT_GE(names, 3);
        }
    }
}

TEST(DayAxisTest, WednesdayToFridayHasNoMonthNameAndNoWeekNumber) {
    ChartFixture f(753, 300);
    f.DayView(EncodeDate(2024, 3, 6), EncodeDate(2024, 3, 8));
    const auto log = f.Paint(kTue + 10);
    EXPECT_EQ(TextsAt(log, 6), (std::vector<std::string>{"5:06.03.2024"}));
}

TEST(DayAxisTest, FirstOfJanuaryNamesDecemberBeforeIt) {
    ChartFixture f(753, 300);
    f.DayView(EncodeDate(2024, 12, 26), EncodeDate(2025, 1, 3));  // Thursday .. Friday
    const auto log = f.Paint(EncodeDate(2025, 2, 1));
    // Monday 30.12. at x 381 closes a stretch from 84 with its own month;
    // 1 January at x 530 closes the stretch from the Monday with December.
    const auto t = TextsAt(log, 6);
    EXPECT_NE(std::find(t.begin(), t.end(), "208:Dezember"), t.end());
    EXPECT_NE(std::find(t.begin(), t.end(), "431:Dezember"), t.end());
    EXPECT_NE(std::find(t.begin(), t.end(), "391:1"), t.end());  // ISO week 1 of 2025
    EXPECT_TRUE(Has(log, "Line\t530\t5\t530\t300"));
}

TEST(HourAxisTest, TwentyFourHoursFromMidnight) {
    ChartFixture f(753, 300);
    f.HourView(kTue);
    const auto log = f.Paint(kTue + 5);
    EXPECT_EQ(TextsAt(log, 25), (std::vector<std::string>{"361:Dienstag,05.03.2024"}));
    const auto hours = TextsAt(log, 51);
    ASSERT_EQ(hours.size(), 23u);
    EXPECT_EQ(hours.front(), "108:1");
    EXPECT_EQ(hours.back(), "719:23");
    // The midnight line at the right edge, 2 wide, from HeaderHeight - 2 LineHeight.
    EXPECT_EQ(VLines(log, 38, 300), (std::vector<std::string>{"753 8421504 2 solid"}));
    // The left edge of the time area, gray and 3 wide; no half-hour lines.
    EXPECT_EQ(VLines(log, 23, 300), (std::vector<std::string>{"84 8421504 3 solid"}));
    for (const auto& l : Only(log, "Line")) EXPECT_EQ(Fields(l)[7], "solid");
    EXPECT_EQ(f.Ws.HourStep, 0);
}

TEST(HourAxisTest, TwelveHoursFromSixPmCrossMidnight) {
    ChartFixture f(753, 300);
    f.Ws.HourZoom = 2;
    f.Ws.HourOffset = 18;
    f.Ws.PeriodStart = kTue;
    f.Ws.PeriodEnd = kTue + 1;
    const auto log = f.Paint(kTue + 5);
    EXPECT_EQ(TextsAt(log, 25),
              (std::vector<std::string>{"194:Dienstag,05.03.2024", "528:Mittwoch,06.03.2024"}));
    EXPECT_EQ(VLines(log, 38, 300), (std::vector<std::string>{"418 8421504 2 solid"}));
    const auto hours = TextsAt(log, 51);
    EXPECT_NE(std::find(hours.begin(), hours.end(), "412:24"), hours.end());
    int dashed = 0;
    for (const auto& l : Only(log, "Line")) dashed += Fields(l)[7] == "dash";
    EXPECT_EQ(dashed, 12);
}

TEST(HourAxisTest, OneHourShowsHalfQuarterAndFiveMinuteLines) {
    ChartFixture f(753, 300);
    f.Ws.HourZoom = 5;
    f.Ws.HourOffset = 11;
    f.Ws.PeriodStart = f.Ws.PeriodEnd = kTue;
    const auto log = f.Paint(kTue + 5);
    EXPECT_EQ(TextsAt(log, 25), (std::vector<std::string>{"337:Dienstag,05.03.2024 - 11:00"}));
    EXPECT_TRUE(TextsAt(log, 51).empty());  // the only line is the right edge
    std::vector<std::string> styled;
    for (const auto& l : VLines(log, 64, 300))
        if (l.find("solid") == std::string::npos) styled.push_back(l);
    // r 669: half 334, quarter 167, five minutes 55.
    EXPECT_EQ(styled, (std::vector<std::string>{
                          "419 8421504 1 dash", "252 8421504 1 dashdot", "586 8421504 1 dashdot",
                          "197 8421504 1 dot", "142 8421504 1 dot", "364 8421504 1 dot",
                          "309 8421504 1 dot", "531 8421504 1 dot", "476 8421504 1 dot",
                          "698 8421504 1 dot", "643 8421504 1 dot"}));
}

TEST(HourAxisTest, FiveMinuteLinesOnlyInTheShortWindows) {
    for (int zoom : {2, 3}) {
        ChartFixture f(84 + 12 * 600, 200);  // half an hour far wider than "22"
        f.Ws.HourZoom = zoom;
        f.Ws.PeriodStart = f.Ws.PeriodEnd = kTue;
        const auto log = f.Paint(kTue + 5);
        int dots = 0, dashDots = 0;
        for (const auto& l : Only(log, "Line")) {
            dots += Fields(l)[7] == "dot";
            dashDots += Fields(l)[7] == "dashdot";
        }
        SCOPED_TRACE(zoom);
        EXPECT_EQ(dots, zoom == 2 ? 0 : 4 * 8);
        EXPECT_EQ(dashDots, zoom == 2 ? 0 : 4 * 2);
    }
}

TEST(RepaintTest, HeaderShowsThePeriodInBoldAboveTheBaseLine) {
    ChartFixture f(753, 300);
    f.DayView(EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 3));
    const auto log = f.Paint(kTue + 5);
    EXPECT_EQ(log.front(), "Fill\t0\t0\t753\t300\t16777215");
    EXPECT_EQ(f.Ws.HeaderHeight, 64);
    EXPECT_TRUE(Has(log, "Line\t0\t64\t753\t64"));
    std::vector<std::string> dates;
    for (const auto& l : Only(log, "Text"))
        if (Fields(l)[1] == "5")
            dates.push_back(Fields(l)[2] + " " + Fields(l)[5] + " " + Fields(l).back());
    EXPECT_EQ(dates, (std::vector<std::string>{"6 1 01.03.2024", "19 1 bis", "32 1 03.03.2024"}));
}
