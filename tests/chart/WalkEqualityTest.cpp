// The reduced and the skipping walk paint exactly the pixels of the plain
// walk: on the demo installation, on a generated one, and on random tables
// made to hit the corners (same times, repeated values, the no-value
// marker, state colours that keep the brush, wide pens, shared rows, empty
// ranges, entries after the present moment and after the right edge).
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <random>

#include "ChartFixture.h"
#include "QtApp.h"
#include "chart/Repaint.h"
#include "chart/TimeWindow.h"
#include "demogen/Generator.h"
#include "model/HistoryReader.h"
#include "model/ProjectReader.h"
#include "model/ViewFile.h"
#include "platform/qt/QtCanvas.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

using namespace chartlog;
using namespace chartlog::test;

namespace {

// Fills the image black before painting so every mode starts from the same pixels and only what
// Repaint sets can differ between walks.
QImage PaintImage(Workspace& ws, PaintBox box, TDateTime now, WalkMode walk) {
    QImage img(box.Width, box.Height, QImage::Format_RGB32);
    img.fill(Qt::black);
    QtCanvas c(img);
    PaintContext ctx{ws, c, box, now, walk};
    Repaint(ctx);
    return img;
}

// "" when equal, else where they first differ.
std::string Difference(const QImage& a, const QImage& b) {
    // Scans row by row, so the reported point is the first differing pixel in row order; both
    // images come from the same box, so only a's size is walked.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return "first difference at " + std::to_string(x) + "," + std::to_string(y);
    // The empty string means equal, so an EXPECT_EQ against "" prints the location when it fails.
    return "";
}

// Counts the drawing calls the recording canvas received rather than pixels, so a walk that merges
// pieces shows up as fewer calls even when the image is the same.
size_t CallCount(Workspace& ws, PaintBox box, TDateTime now, WalkMode walk) {
    RecordingCanvas c(box.Width, box.Height);
    PaintContext ctx{ws, c, box, now, walk};
    Repaint(ctx);
    return c.Lines().size();
}

void ExpectSamePixels(Workspace& ws, PaintBox box, TDateTime now, const std::string& what) {
    SCOPED_TRACE(what);
    // The plain walk is the reference every other mode is measured against.
    const QImage plain = PaintImage(ws, box, now, WalkMode::Plain);
    EXPECT_EQ(Difference(plain, PaintImage(ws, box, now, WalkMode::Reduced)), "") << "reduced";
    // Skipping is only compared when the workspace reports rising times; the autumn test, with its
    // repeated hour, leaves it out.
    if (ws.TimesRising) {
        EXPECT_EQ(Difference(plain, PaintImage(ws, box, now, WalkMode::Skipping)), "")
            << "skipping";
    }
    EXPECT_EQ(Difference(plain, PaintImage(ws, box, now, WalkMode::Auto)), "") << "auto";
}

// Loads a view with its project and history the way the window does.
void Load(Workspace& ws, const std::string& view, const std::string& history = "") {
    EnsureQtApp();
    // The probe image only gives a canvas to measure chart text with; nothing painted on it is
    // checked.
    QImage probe(10, 10, QImage::Format_RGB32);
    QtCanvas c(probe);
    MeasureChartText(ws, c);
    ScriptedPrompter prompter;
    ViewFileHooks hooks;
    // The hook sets the font on the probe canvas before each measurement and captures it by
    // reference, so it is only usable while Load runs.
    hooks.TextWidth = [&](const TFont& f, const std::string& t) {
        c.Font = f;
        return c.TextWidth(t);
    };
    hooks.ReadProject = [&](const std::string& spg) { ReadProjectFile(ws, spg, prompter); };
    ASSERT_EQ(LoadViewFile(ws, view, hooks), 1);
    // An empty history argument falls back to the history file named in the view's project.
    ws.HistFile = history.empty() ? ws.HistFileEd : history;
    // ASSERT stops the test when no history was loaded, since every comparison after it would pass
    // trivially on an empty chart.
    ASSERT_GT(LoadHistory(ws, prompter), 0);
}

// Zoom 0 shows whole days From..To; any other zoom shows hours of From starting at Offset.
struct View {
    std::string Name;
    int Zoom;  // 0: days From..To
    int Offset;
    TDateTime From, To;
    TDateTime Now;
    int TopRow = 0;
};

void Apply(Workspace& ws, const View& v) {
    ws.HourZoom = v.Zoom;
    ws.HourOffset = v.Offset;
    ws.HourStep = 0;
    ws.PeriodStart = v.From;
    // For hour views the period ends the next day when the shown hours pass midnight: for "12
    // hours over midnight", offset 18 plus 12 hours exceeds 24, so PeriodEnd is From + 1.
    ws.PeriodEnd = v.Zoom ? v.From + (v.Offset + HoursShown(v.Zoom) > 24 ? 1 : 0) : v.To;
    ws.TopRow = v.TopRow;
}

}  // namespace

TEST(WalkEqualityTest, DemoInstallation) {
    TempDir dir;
    const TDateTime end = EncodeDate(2026, 6, 15) + EncodeTime(12, 0, 0);
    gen::WriteDemo(dir.Path().string(), end);
    Workspace ws;
    Load(ws, dir.File("Demo.HSV"));
    // Rising times here mean the skipping walk is compared too.
    EXPECT_TRUE(ws.TimesRising);
    const TDateTime today = WholeDays(end);
    // The views mix day ranges, scrolled rows, a present moment before the last entries, and hour
    // zooms, so each walk mode meets lead-ins, final segments and cut-off entries.
    const View views[] = {
        {"two days", 0, 0, today - 1, today, end},
        {"two days, present before the last entries", 0, 0, today - 1, today, end - 0.3},
        {"month", 0, 0, today - 30, today, end},
        {"ten days in the past, rows scrolled", 0, 0, today - 40, today - 31, end, 3},
        {"24 hours", 1, 0, today, today, end},
        {"12 hours over midnight", 2, 18, today - 1, today, end},
        {"4 hours around the present", 3, 10, today, today, end},
        {"1 hour", 5, 11, today, today, end + 0.01},
    };
    for (const View& v : views) {
        Apply(ws, v);
        ExpectSamePixels(ws, {1200, 700}, v.Now, v.Name);
    }
}

TEST(WalkEqualityTest, DemoAcrossTheAutumnClockChange) {
    TempDir dir;
    const TDateTime end = EncodeDate(2026, 11, 20) + EncodeTime(9, 30, 0);
    gen::WriteDemo(dir.Path().string(), end);
    Workspace ws;
    Load(ws, dir.File("Demo.HSV"));
    EXPECT_FALSE(ws.TimesRising);  // the repeated hour: no skipping
    const TDateTime change = EncodeDate(2026, 10, 25);
    Apply(ws, {"around the change", 0, 0, change - 2, change + 1, end});
    ExpectSamePixels(ws, {1000, 600}, end, "days");
    // Zoom 4 at offset 1 puts the repeated hour of the change day on screen.
    Apply(ws, {"the repeated hour", 4, 1, change, change, end});
    ExpectSamePixels(ws, {1000, 600}, end, "2 hours");
}

TEST(WalkEqualityTest, GeneratedInstallation) {
    TempDir dir;
    const std::string hst = dir.File("bench.hst");
    gen::BenchSet set = gen::WriteBenchSet(dir.Path().string(), 60, 20, hst);
    gen::HistorySpec spec;
    spec.Path = hst;
    spec.ObjectNames = set.ObjectNames;
    spec.States = set.States;
    // A fixed seed makes the 200000 generated lines the same on every run, so a failure can be
    // reproduced.
    spec.Lines = 200000;
    spec.Start = EncodeDate(2027, 1, 1);
    spec.End = EncodeDate(2027, 1, 21);
    spec.Seed = 7;
    gen::WriteHistory(spec);
    Workspace ws;
    Load(ws, set.ViewFile, hst);
    EXPECT_TRUE(ws.TimesRising);
    const TDateTime d = EncodeDate(2027, 1, 19);
    const View views[] = {
        {"last two days", 0, 0, d, d + 1, spec.End},
        {"two days in the middle", 0, 0, d - 10, d - 9, spec.End},
        {"two days, present inside", 0, 0, d, d + 1, d + 0.5},
        {"whole history and more", 0, 0, d - 25, d + 5, d + 1.2},
        {"before the history", 0, 0, d - 60, d - 50, spec.End},
        {"24 hours", 1, 0, d - 3, d - 3, spec.End},
        {"2 hours, present inside", 4, 7, d, d, d + EncodeTime(8, 0, 0)},
    };
    for (const View& v : views) {
        Apply(ws, v);
        ExpectSamePixels(ws, {1600, 900}, v.Now, v.Name);
    }
    // The reduction does its work: some 67000 entries of the view over 1500 columns.
    Apply(ws, views[3]);
    // Skipping must need fewer than half the drawing calls of the plain walk over the whole
    // history.
    EXPECT_LT(CallCount(ws, {1600, 900}, d + 1.2, WalkMode::Skipping) * 2,
              CallCount(ws, {1600, 900}, d + 1.2, WalkMode::Plain));
}

TEST(WalkEqualityTest, NamedCorners) {
    EnsureQtApp();
    const TDateTime d = EncodeDate(2025, 3, 10);
    constexpr TDateTime M = 1.0 / 1440;  // a minute: many entries per pixel column
    struct Scenario {
        const char* Name;
        std::function<void(ChartFixture&)> Build;
    };
    const Scenario scenarios[] = {
        {"a change at the same time splits a column's pieces by two pixels",
         [&](ChartFixture& f) {
             // Two entries share the time d + 0.5 + M, so one pixel column holds a value that is
             // replaced without any time passing.
             f.AddNumeric("A", 'r').PenWidth = 1;
             f.SetEntries({{d + 0.5, 0, 10},
                           {d + 0.5 + M, 0, 11},
                           {d + 0.5 + M, 0, 13},
                           {d + 0.5 + 2 * M, 0, 20}});
         }},
        {"a state colour keeps the brush that an entry after the chart left",
         [&](ChartFixture& f) {
             f.AddState("S", 4).Colors = "255;;65280;";  // state 1: empty field
             f.AddNumeric("B", 'u').Color = 0x00FFFF;
             f.AddNumeric("E", 'u').Color = 0xFF00FF;
             // After the chart: E, then B, draw their last visible pieces;
             // E's next entry reaches no pixel but leaves its colour in the
             // brush, which S's final segment takes.
             f.SetEntries({{d + 0.2, 0, 1},
                           {d + 0.3, 1, 50},
                           {d + 0.35, 2, 40},
                           {d + 3, 2, 60},
                           {d + 4, 1, 70},
                           {d + 5, 2, 80}});
         }},
        {"the no-value marker after the chart brings back a lead-in",
         [&](ChartFixture& f) {
             f.AddNumeric("A", 'r');
             f.AddNumeric("U", 'u');
             f.SetEntries({{d + 0.5, 0, 10},
                           {d + 0.5, 1, 10},
                           {d + 3, 0, 20},
                           {d + 3, 1, 20},
                           {d + 4, 0, kNoValue},
                           {d + 4, 1, kNoValue},
                           {d + 5, 0, 30},
                           {d + 5, 1, 30}});
         }},
        {"wide pens of neighbouring rows meet on the separator",
         [&](ChartFixture& f) {
             f.AddNumeric("A", 'r').PenWidth = 3;
             f.AddNumeric("B", 'l').PenWidth = 3;
             std::vector<Entry> e;
             for (int k = 0; k < 40; ++k) {
                 // Alternating values make each pen swing every minute, so the wide pens of both
                 // rows repeatedly touch the boundary between them.
                 e.push_back({d + 0.5 + k * M, 0, k % 2 ? 0.0 : 2.0});
                 e.push_back({d + 0.5 + k * M, 1, k % 3 ? 100.0 : 97.0});
             }
             f.SetEntries(e);
         }},
        {"two objects in one row overlap within a column, in turn",
         [&](ChartFixture& f) {
             f.AddNumeric("A", 'r').Color = 255;
             f.AddNumeric("B", 'r').MainObj = "A";
             std::vector<Entry> e;
             // Objects 0 and 1 alternate entries minute by minute while B draws into A's row, so
             // both lines share pixel columns.
             for (int k = 0; k < 30; ++k)
                 e.push_back({d + 0.5 + k * M, k % 2, 10.0 + (k * 7) % 50});
             f.SetEntries(e);
         }},
    };
    for (const Scenario& s : scenarios) {
        ChartFixture f(300, 260);
        s.Build(f);
        // DayView(d, d + 1) shows two days, and the present d + 10 lies after every entry, so
        // final segments run to the right edge and the entries at d + 3 to d + 5 fall after the
        // chart.
        f.DayView(d, d + 1);
        ExpectSamePixels(f.Ws, f.Box, d + 10, s.Name);
    }
}

TEST(WalkEqualityTest, RandomTablesAtTheCorners) {
    EnsureQtApp();
    const char drawTypes[] = {'l', 'r', 'u', 'o', ' ', 'x', 'b'};
    const double values[] = {0, 1, 2, 3, 5, 40, 40.5, 100, 150, -20, kNoValue, -2e6};
    const TDateTime base = EncodeDate(2025, 3, 10);
    // Each seed builds its own generator, so a failing case is rebuilt from the seed printed in
    // the trace.
    for (unsigned seed = 1; seed <= 150; ++seed) {
        std::mt19937 rng(seed);
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        // About two in three objects are numeric with a random draw type, the rest state objects
        // of 2 or 4 states; a quarter then get a second random draw type, unknown letters
        // included.
        ChartFixture f(200 + pick(200), 150 + pick(150));
        const int objects = 1 + pick(6);
        for (int i = 0; i < objects; ++i) {
            THistObj& o =
                pick(3) ? f.AddNumeric("N" + std::to_string(i), drawTypes[pick(7)], 10 + pick(50))
                        : f.AddState("N" + std::to_string(i), pick(2) ? 2 : 4, 5 + pick(30));
            o.DrawType = pick(4) ? o.DrawType : DrawStyle{drawTypes[pick(7)]};
            o.PenWidth = pick(4);
            o.Color = static_cast<TColor>(rng() & 0xFFFFFF);
            // Setting the maximum equal to the minimum gives an empty value range.
            if (pick(5) == 0) o.CurMaxVal = o.CurMinVal;
            if (pick(3) == 0) o.SkalaUnit = 25;
            if (pick(3) == 0) o.MainObj = "n" + std::to_string(pick(objects + 1));
            if (pick(2)) o.Colors = pick(2) ? "255;;65280;" : "x;16711680;";
            o.Allv = pick(3) == 0 ? 30 : 0;
            o.Bi = pick(2);
        }
        std::vector<Entry> entries;
        TDateTime t = base - pick(3);
        const int count = pick(400);
        for (int k = 0; k < count; ++k) {
            // In three of four steps time advances by 0 to just under 0.1 days; otherwise the
            // entry shares the previous time.
            if (pick(4)) t += (rng() % 100000) / 1e6;  // 0 .. 0.1 days; 1 in 4 equal
            // pick(objects + 1) yields 0..objects, the last being beyond the object list, and one
            // in twenty subtracts one, so -1 entries without an object also occur.
            int obj = pick(objects + 1) - (pick(20) == 0 ? 1 : 0);
            entries.push_back({t, obj, values[pick(12)]});
        }
        f.SetEntries(entries);
        // Two of three tables get a day view; the rest an hour zoom of 1 to 5 with an offset of 0
        // to 23.
        const int zoom = pick(3) ? 0 : 1 + pick(5);
        const TDateTime from = base - 2 + pick(6);
        if (zoom == 0)
            f.DayView(from, from + pick(4));
        else
            Apply(f.Ws, {"", zoom, pick(24), from, from, 0});
        f.Ws.TopRow = pick(3) == 0 ? pick(objects + 1) : 0;
        // The present lands between base - 2 and just under base + 4, so it may fall before,
        // inside or after both the chart and the entries.
        const TDateTime now = base + (rng() % 6000) / 1000.0 - 2;
        ExpectSamePixels(f.Ws, f.Box, now, "seed " + std::to_string(seed));
        // Stops at the first failing seed so one fault does not repeat across the remaining
        // tables.
        if (HasFailure()) break;
    }
}
