// A workspace with hand-made view objects and history entries, painted on
// the recording canvas with the chart font's fixed metrics (LineHeight 13,
// CharWidth 6, TimeAxisLeft 84, so HeaderHeight 64).
#pragma once

#include <string>
#include <vector>

#include "chart/ChartLayout.h"
#include "model/Workspace.h"
#include "platform/RecordingCanvas.h"

namespace chartlog::test {

struct Entry {
    TDateTime Time;
    int ObjIdx;
    double Value;
};

// Splits a log line at its tabs.
std::vector<std::string> Fields(const std::string& line);
// The lines of `log` beginning with `kind` ("Line", "Rect", "Text", "Fill").
std::vector<std::string> Only(const std::vector<std::string>& log, const std::string& kind);
// "Line\tx1\ty1\tx2\ty2" etc.: the kind and its coordinates only.
std::string Geometry(const std::string& line);
std::vector<std::string> Geometry(const std::vector<std::string>& lines);

class ChartFixture {
public:
    explicit ChartFixture(int width = 804, int height = 400);

    // A view object with its own row: numeric rows have the range 0..100 and
    // height 100, so y = RowTop + 100 - value. `drawType`: the view file's
    // letter.
    THistObj& AddNumeric(const std::string& name, char drawType, int height = 100);
    THistObj& AddState(const std::string& name, double maxVal, int height = 20);
    void SetEntries(const std::vector<Entry>& entries);

    // The 24-hour view of `day` from 00:00: with the default width x of an
    // hour h is 84 + 30 h.
    void HourView(TDateTime day);
    void DayView(TDateTime from, TDateTime to);

    // Paints the whole chart; the log.
    std::vector<std::string> Paint(TDateTime now, WalkMode walk = WalkMode::Plain);
    // Only the calls of the value drawing (what a paint with entries adds to
    // the same paint without them).
    std::vector<std::string> ValueCalls(TDateTime now);

    Workspace Ws;
    PaintBox Box;
    ChartLayout Layout;  // of the last Paint
};

}  // namespace chartlog::test
