/*
 * Builds a workspace by hand, paints it on the recording canvas and takes the resulting log apart.
 * The constructor measures the chart text on a recording canvas first, so later paints use that
 * canvas's fixed metrics. AddNumeric and AddState append objects to Ws.HistObjs. SetEntries fills
 * the table, and HourView or DayView choose the period. Paint then runs Repaint, keeps its layout
 * and returns the log lines.
 */
#include "ChartFixture.h"

#include <memory>
#include <sstream>

#include "chart/Repaint.h"

namespace chartlog::test {

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream s(line);
    std::string f;
    while (std::getline(s, f, '\t')) out.push_back(f);
    return out;
}

std::vector<std::string> Only(const std::vector<std::string>& log, const std::string& kind) {
    std::vector<std::string> out;
    for (const auto& l : log)
        if (l.rfind(kind + "\t", 0) == 0) out.push_back(l);
    return out;
}

std::string Geometry(const std::string& line) {
    auto f = Fields(line);
    std::string out = f[0];
    // Text lines keep x, y and the last field (the text); other kinds keep four coordinates, so
    // "Line\t1\t2\t5\t6\t8421504\t3\tdashdot" becomes "Line\t1\t2\t5\t6".
    const size_t n = f[0] == "Text" ? 3 : 5;
    for (size_t i = 1; i < n && i < f.size(); ++i) out += "\t" + f[i];
    if (f[0] == "Text") out += "\t" + f.back();
    return out;
}

std::vector<std::string> Geometry(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines) out.push_back(Geometry(l));
    return out;
}

ChartFixture::ChartFixture(int width, int height) : Box{width, height} {
    RecordingCanvas c(width, height);
    MeasureChartText(Ws, c);
}

THistObj& ChartFixture::AddNumeric(const std::string& name, char drawType, int height) {
    auto o = std::make_unique<THistObj>(name);
    o->Descr = name;
    o->Kind = ObjKind::Numeric;
    o->DrawType = DrawStyle{drawType};
    o->CurMinVal = 0;
    o->CurMaxVal = 100;
    o->Height = height;
    // The reference is taken before the pointer is moved into HistObjs, so the caller can still
    // set colours and heights afterwards.
    THistObj& ref = *o;
    Ws.HistObjs.Add(std::move(o));
    return ref;
}

THistObj& ChartFixture::AddState(const std::string& name, double maxVal, int height) {
    auto o = std::make_unique<THistObj>(name);
    o->Descr = name;
    o->Kind = ObjKind::State;
    o->DrawType = DrawStyle::Blank;
    o->MaxVal = maxVal;
    o->Height = height;
    THistObj& ref = *o;
    Ws.HistObjs.Add(std::move(o));
    return ref;
}

void ChartFixture::SetEntries(const std::vector<Entry>& entries) {
    // Two slots beyond the entries, which a test can fill in place afterwards by raising
    // HistCount.
    Ws.Table.Allocate(entries.size() + 2);
    bool rising = true;
    for (size_t i = 0; i < entries.size(); ++i) {
        Ws.Table[i] = THistEntry{entries[i].Time, entries[i].ObjIdx, entries[i].Value};
        // One entry earlier than its predecessor clears the flag; equal times keep it rising.
        if (i > 0 && entries[i].Time < entries[i - 1].Time) rising = false;
    }
    Ws.HistCount = static_cast<int>(entries.size());
    Ws.TimesRising = rising;
}

void ChartFixture::HourView(TDateTime day) {
    Ws.HourZoom = 1;
    Ws.HourOffset = 0;
    Ws.HourStep = 0;
    Ws.PeriodStart = day;
    Ws.PeriodEnd = day;
}

void ChartFixture::DayView(TDateTime from, TDateTime to) {
    // Unlike HourView, this leaves HourOffset and HourStep as they were.
    Ws.HourZoom = 0;
    Ws.PeriodStart = from;
    Ws.PeriodEnd = to;
}

std::vector<std::string> ChartFixture::Paint(TDateTime now, WalkMode walk) {
    RecordingCanvas c(Box.Width, Box.Height);
    PaintContext ctx{Ws, c, Box, now, walk};
    Layout = Repaint(ctx);
    return c.Lines();
}

std::vector<std::string> ChartFixture::ValueCalls(TDateTime now) {
    // Paints with no entries and then with all of them, restoring the count in between. The second
    // log's tail beyond the first's length is returned, which holds only while value calls come
    // last and nothing else changes.
    const int count = Ws.HistCount;
    Ws.HistCount = 0;
    const auto without = Paint(now);
    Ws.HistCount = count;
    const auto with = Paint(now);
    return std::vector<std::string>(with.begin() + static_cast<std::ptrdiff_t>(without.size()),
                                    with.end());
}

}  // namespace chartlog::test
