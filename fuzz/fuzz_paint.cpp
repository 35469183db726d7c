// From files to drawing calls: a view and a history read from any bytes and
// painted on the recording canvas, in day and hour views, with both walks
// and scrolled rows. The input holds the view, then a line "@@HISTORY", then
// the history; the first byte picks the box size, the zoom and the walk.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "FuzzSupport.h"
#include "chart/Repaint.h"
#include "chart/TimeWindow.h"
#include "chart/VerticalScroll.h"
#include "chart/Zoom.h"
#include "model/HistoryReader.h"
#include "model/ViewFile.h"
#include "platform/Convert.h"
#include "platform/RecordingCanvas.h"

using namespace chartlog;

namespace {

constexpr std::string_view kSplit = "@@HISTORY\n";

ViewFileHooks Hooks() {
    ViewFileHooks hooks;
    hooks.TextWidth = [](const TFont&, const std::string& t) {
        return static_cast<int>(std::min<size_t>(t.size(), 1000)) * 6;
    };
    hooks.ReadProject = [](const std::string&) {};
    hooks.FontsChanged = [] {};
    hooks.ViewLoaded = [] {};
    return hooks;
}

// The period around the loaded entries, as a user would choose it.
void ChoosePeriod(Workspace& ws, unsigned pick) {
    TDateTime first = 0, last = 0;
    for (int i = 0; i < ws.HistCount; ++i) {
        const TDateTime t = ws.Table[static_cast<size_t>(i)].Time;
        if (!(t > -693593 && t < 2958466)) continue;  // years 1 to 9999
        if (first == 0 || t < first) first = t;
        if (t > last) last = t;
    }
    SetInitialPeriod(ws, last != 0 ? last : 45000);
    if (first != 0 && pick & 1) {
        ws.PeriodStart = std::floor(first);
        ws.PeriodEnd = std::min(std::floor(last), ws.PeriodStart + 120);
    }
    if (pick & 2) {
        ws.HourZoom = 1 + static_cast<int>(pick >> 2) % 5;
        ws.HourOffset = static_cast<int>(pick >> 4) % 24;
        ws.PeriodEnd = ws.PeriodStart;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const unsigned pick = data[0];
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    const size_t split = input.find(kSplit);
    const std::string_view view = input.substr(0, split);
    const std::string_view history =
        split == std::string_view::npos ? std::string_view() : input.substr(split + kSplit.size());

    Workspace ws;
    const auto* v = reinterpret_cast<const std::uint8_t*>(view.data());
    const auto* h = reinterpret_cast<const std::uint8_t*>(history.data());
    try {
        if (LoadViewFile(ws, fuzz::WriteScratch("paint.hsv", v, view.size()), Hooks()) != 1)
            fuzz::Fail("readable view not read");
    } catch (const ConvertError&) {
        // What was read before the bad integer stays, as in the window.
    }
    if (ws.HistObjs.Count() > 300) return 0;
    ws.HistFile = fuzz::WriteScratch("paint.hst", h, history.size());
    fuzz::NullPrompter prompter;
    LoadHistory(ws, prompter);
    ChoosePeriod(ws, pick);

    const PaintBox box{(pick & 0x20) ? 1200 : 300, (pick & 0x40) ? 900 : 150};
    RecordingCanvas canvas(box.Width, box.Height);
    MeasureChartText(ws, canvas);
    for (const WalkMode walk : {WalkMode::Plain, WalkMode::Auto}) {
        PaintContext ctx{ws, canvas, box, ws.PeriodEnd + 0.5, walk};
        Repaint(ctx);
    }
    // Scroll the rows and the time, painting after each step.
    for (const ScrollCode code : {ScrollCode::scPageDown, ScrollCode::scLineDown,
                                  ScrollCode::scBottom, ScrollCode::scPageUp}) {
        VScrollBarScroll(ws, code, 0, box);
        HScrollBarScroll(ws, code, 0, box);
        PaintContext ctx{ws, canvas, box, ws.PeriodEnd + 0.5, WalkMode::Auto};
        Repaint(ctx);
    }
    return 0;
}
