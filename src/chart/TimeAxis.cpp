/*
 * Draws the chart header's time axis and the vertical grid over the paint box. DrawDayAxis walks
 * the period's days and draws a line per day, a taller line at each Monday with its bold week
 * number and a thick black line at each month's first day. It places month names in the stretches
 * between those lines, steering them around the week numbers, and adds day labels. Wide columns
 * also get hour marks from DrawDayHourMarks. DrawHourAxis instead divides the width by the hours
 * shown, labels the one or two dates the window touches, and draws hour lines with dashed or
 * dotted subdivisions where space allows.
 */
#include "chart/TimeAxis.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "model/Texts.h"
#include "model/Workspace.h"
#include "platform/Canvas.h"
#include "platform/Convert.h"

namespace chartlog {

namespace {

// Month 0 maps to December; the day axis passes it on the first of January, for the month just
// ended.
const std::string& MonthName(int month) {
    return MonthNames(month < 1 ? 12 : month);
}

void VLine(Canvas& c, int x, int y1, int y2) {
    c.MoveTo(x, y1);
    c.LineTo(x, y2);
}

// Truncates toward zero, so a negative coordinate moves right rather than left.
int Trunc(double v) {
    return static_cast<int>(std::trunc(v));
}

}  // namespace

std::string DateLabel(TDateTime day, const Workspace& ws) {
    // Day name and short date are joined by a comma without a blank, in the workspace's date
    // format.
    return DayNames(DayOfTheWeek(day)) + "," + DateToStr(day, ws.FmtSettings);
}

void DrawDayAxis(PaintContext& ctx, const ChartLayout& l) {
    const Workspace& ws = ctx.Ws;
    Canvas& c = ctx.C;
    const int height = l.Box.Height;
    const int left = l.TimeAxisLeft;
    const double dayWidth = l.DayWidth;
    // Day number and day name are drawn only when a column is at least two characters plus 5
    // pixels wide.
    const bool labels = dayWidth >= 2 * ws.CharWidth + 5;
    // The offset that centres a two-character label in a day column.
    const int off = Trunc((dayWidth - 2 * ws.CharWidth) / 2);
    // anchorA is the left end of the stretch now open for a month name: the last Monday line, or
    // one day before a month's first. anchorB is the stretch before it.
    int anchorA = left;
    int anchorB = left;
    // Set on a month's first day and cleared at the next Monday, which then leaves its own stretch
    // without a month name.
    bool monthBegan = false;
    // Ordinary day lines start below the first header line, while Monday and month lines reach up
    // to y 5.
    const int dayTop = ws.LineHeight + 10;
    const TDateTime first = l.PeriodStart;
    const TDateTime last = l.PeriodEnd;
    // The font style on entry, put back after the week numbers are measured.
    const std::uint8_t plain = c.Font.Style;

    // Week numbers stand right of each Monday's line; a month name centred
    // in its stretch could run into one ("46November"). It then moves
    // beside the number, within its stretch, or is left out.
    struct Span {
        int From, To;
    };
    // A first pass finds the bold week numbers' extents at the same x + 10 where the main loop
    // draws them. Month names placed earlier in the loop can then avoid numbers drawn later.
    std::vector<Span> weeks;
    c.Font.Style = plain | fsBold;
    for (int j = 0; first + j <= last; ++j) {
        const TDateTime d = first + j;
        if (DayOfTheWeek(d) != 1) continue;
        const int x = Trunc(left + j * dayWidth) + 10;
        weeks.push_back({x, x + c.TextWidth(std::to_string(WeekOfTheYear(d)))});
    }
    c.Font.Style = plain;
    const int gap = std::max(ws.CharWidth, 1);
    // Returns the first week number that a text of width w at x overlaps, with a gap of at least
    // one pixel kept on each side.
    auto clash = [&](int x, int w) -> const Span* {
        for (const Span& s : weeks)
            if (x - gap < s.To && s.From < x + w + gap) return &s;
        return nullptr;
    };
    auto monthName = [&](int from, int to, const std::string& m) {
        const int w = c.TextWidth(m);
        // The name is centred in its stretch: stretch 100..300 with w 60 gives x 170. On a clash
        // it is tried just right of the number, then just left, and it is left out when neither
        // fits within from..to without another clash.
        int x = from + (to - from - w) / 2;
        if (const Span* s = clash(x, w)) {
            const int right = s->To + gap;
            const int leftOf = s->From - gap - w;
            if (right + w <= to && !clash(right, w))
                x = right;
            else if (leftOf >= from && !clash(leftOf, w))
                x = leftOf;
            else
                return;
        }
        c.TextOut(x, l.HalfLine, m);
    };

    int k = 0;
    // d is recomputed from `first` and the day count k on each step.
    for (TDateTime d = first; d <= last; d = first + ++k) {
        // The left line of day k; with dayWidth 30.5 and k 3 it lies at left + 91.
        const int x = Trunc(left + k * dayWidth);
        const DateParts date = DecodeDate(d);
        const bool monday = DayOfTheWeek(d) == 1;
        VLine(c, x, dayTop, height);
        if (date.Day == 1) {
            monthBegan = true;
            c.Pen.Color = clBlack;
            c.Pen.Width = 2;
            VLine(c, x, 5, height);
            c.Pen.Color = clGray;
            c.Pen.Width = 1;
            // On the first of a month the name placed is that of the month just ended. It goes in
            // the stretch since anchorA when that is wider than 12 characters, or else, on a
            // Monday, in the longer stretch since anchorB.
            const std::string& m = MonthName(date.Month - 1);
            if (x - anchorA > 12 * ws.CharWidth)
                monthName(anchorA, x, m);
            else if (monday && x - anchorB > 12 * ws.CharWidth)
                monthName(anchorB, x, m);
            // The new month's stretch begins one day before its first line.
            anchorA = Trunc(x - dayWidth);
            c.Pen.Color = clSilver;
        }
        // In columns over 120 pixels, the Monday line, or the day line drawn again below, is gray
        // and 3 pixels wide.
        if (dayWidth > 120) {
            c.Pen.Color = clGray;
            c.Pen.Width = 3;
        }
        if (monday) {
            // A Monday names the current month in the stretch since anchorA, but only when that
            // stretch is wider than 14 characters and no month began since the last Monday.
            if (x - anchorA > 14 * ws.CharWidth) {
                const std::string& m = MonthName(date.Month);
                if (!monthBegan) monthName(anchorA, x, m);
            }
            anchorB = anchorA;
            anchorA = x;
            VLine(c, x, 5, height);
            c.Font.Style = plain | fsBold;
            c.TextOut(x + 10, l.HalfLine, std::to_string(WeekOfTheYear(d)));
            c.Font.Style = plain & ~fsBold;
            monthBegan = false;
        } else {
            VLine(c, x, dayTop, height);
        }
        // Back to the silver, 1-pixel pen the day axis works with.
        c.Pen.Color = clSilver;
        c.Pen.Width = 1;
        if (labels) {
            const std::string& dayName = DayNames(DayOfTheWeek(d));
            // The day number goes three lines above the header's bottom and the first two letters
            // of the day name two lines above it.
            c.TextOut(x + off + 2, l.HeaderHeight - 3 * ws.LineHeight, std::to_string(date.Day));
            c.TextOut(x + off + 2, l.HeaderHeight - 2 * ws.LineHeight, dayName.substr(0, 2));
            // Only columns over 48 pixels ask for hour marks, and DrawDayHourMarks draws nothing
            // up to 120.
            if (dayWidth > 48) DrawDayHourMarks(ctx, l, Trunc(dayWidth), x);
        }
    }
}

void DrawDayHourMarks(PaintContext& ctx, const ChartLayout& l, int w, int x) {
    const Workspace& ws = ctx.Ws;
    Canvas& c = ctx.C;
    // Nothing fits at 120 pixels or less.
    if (w <= 120) return;
    const int top = l.HeaderHeight;
    const int labelY = l.HeaderHeight - ws.LineHeight;
    // Labels are centred on their lines by half the width of a two-digit text.
    const int hw = c.TextWidth("22") / 2;
    auto mark = [&](int mx, const char* label) {
        VLine(c, mx, top, l.Box.Height);
        if (label) c.TextOut(mx - hw, labelY, label);
    };
    // Halves, quarters and eighths of the column, each rounded up. With w 240, 12 stands at x+120,
    // 06 and 18 at x+60 and x+180, and 03, 09, 15 and 21 at x+30, x+90, x+150 and x+210.
    const int h = w / 2;
    mark(x + h, "12");
    const int q = (h + 1) / 2;
    mark(x + q, "06");
    mark(x + h + q, "18");
    const int e = (q + 1) / 2;
    // The three-hourly marks come only when an eighth exceeds 20 pixels.
    if (e <= 20) return;
    const int centres[4] = {x + e, x + q + e, x + h + e, x + h + q + e};
    const char* names[4] = {"03", "09", "15", "21"};
    for (int i = 0; i < 4; ++i) mark(centres[i], names[i]);
    // Unlabelled lines a third of an eighth apart mark the hours between; e 30 gives g 10, so
    // lines stand at each centre ±10 and ±20.
    const int g = (e + 1) / 3;
    if (g <= 8) return;
    for (int m : centres) {
        mark(m - g, nullptr);
        mark(m - 2 * g, nullptr);
        mark(m + g, nullptr);
        mark(m + 2 * g, nullptr);
    }
}

void DrawHourAxis(PaintContext& ctx, const ChartLayout& l) {
    const Workspace& ws = ctx.Ws;
    Canvas& c = ctx.C;
    const int width = l.Box.Width;
    const int height = l.Box.Height;
    const int left = l.TimeAxisLeft;
    c.Pen.Color = clGray;
    c.Pen.Width = 3;
    // A thick gray line at the axis' left edge.
    VLine(c, left, ws.LineHeight + 10, height);
    c.Pen.Width = 1;

    const int q = l.Hours;
    // Pixels per hour: 720 pixels for 24 hours gives 30.
    const double r = static_cast<double>(width - left) / q;
    // The window's hours on its first day and on the next. With none on the next day, a single
    // label is centred over the whole width.
    const int f = l.FirstDayHours;
    const int a = l.NextDayHours;

    const int dateY = l.HeaderHeight - 3 * ws.LineHeight;
    if (a <= 0) {
        std::string label = DateLabel(l.PeriodStart, ws);
        // At zoom 5 the layout's HourOffset is appended, followed by ":00".
        if (l.HourZoom == 5) label += " - " + std::to_string(l.HourOffset) + ":00";
        c.TextOut(left + (width - left) / 2 - c.TextWidth(label) / 2, dateY, label);
    } else {
        const std::string l1 = DateLabel(l.PeriodStart, ws);
        // Each date is centred over its part of the width and drawn only when that part is wider
        // than the label.
        if (f * r > c.TextWidth(l1))
            c.TextOut(Trunc(left + f * r / 2 - c.TextWidth(l1) / 2), dateY, l1);
        // When both period ends are the same day, the second label shows the day after.
        const TDateTime second = l.PeriodStart == l.PeriodEnd ? l.PeriodStart + 1 : l.PeriodEnd;
        const std::string l2 = DateLabel(second, ws);
        if (a * r > c.TextWidth(l2))
            c.TextOut(Trunc((a * r - c.TextWidth(l2)) / 2 + left + f * r), dateY, l2);
    }

    const int tw = c.TextWidth("22");
    // Lines stand at the right end of each hour and are labelled with the hour ending there. The
    // first label is HourOffset + 1, and after 24 the count goes on at 1.
    int hour = l.HourOffset + 1;
    if (hour > 24) hour = 1;
    const int top = l.HeaderHeight;
    for (int i = 1; i <= q; ++i) {
        const double end = i * r + left;
        const int x = Trunc(end);
        // Midnight gets a 2-pixel line that reaches one header line higher.
        if (hour == 24) {
            c.Pen.Width = 2;
            VLine(c, x, l.HeaderHeight - 2 * ws.LineHeight, height);
            c.Pen.Width = 1;
        } else {
            VLine(c, x, top, height);
        }
        // Subdivisions come only when a two-digit label fits in an hour and at most 12 hours are
        // shown.
        if (tw < r && q < 13) {
            const PenStyle style = c.Pen.Style;
            c.Pen.Style = PenStyle::Dash;
            // A dashed half-hour line. With at most 6 hours there are also dash-dotted quarter
            // lines and dotted thirds of each quarter; r 600 gives hw 300, d 150 and g 50.
            const int hw = Trunc(r / 2);
            if (hw > tw) VLine(c, Trunc(end - hw), top, height);
            if (q < 7) {
                const int d = hw / 2;
                if (d > tw) {
                    c.Pen.Style = PenStyle::DashDot;
                    VLine(c, Trunc(end - hw - d), top, height);
                    VLine(c, Trunc(end - d), top, height);
                }
                const int g = d / 3;
                if (g > tw) {
                    c.Pen.Style = PenStyle::Dot;
                    const int steps[8] = {hw + d + g, hw + d + 2 * g, hw + g, hw + 2 * g,
                                          d + g,      d + 2 * g,      g,      2 * g};
                    for (int s : steps) VLine(c, Trunc(end - s), top, height);
                }
            }
            c.Pen.Style = style;
        }
        // The last line, at the right edge, gets no label.
        if (tw < r && i < q) {
            const std::string text = std::to_string(hour);
            c.TextOut(Trunc(end - c.TextWidth(text) / 2), l.HeaderHeight - ws.LineHeight, text);
        }
        hour = hour >= 24 ? 1 : hour + 1;
    }
}

}  // namespace chartlog
