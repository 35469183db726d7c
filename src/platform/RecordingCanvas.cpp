/*
 * Builds one tab-separated log line per drawing call from the current pen, brush and font, and
 * answers text metrics by fixed arithmetic instead of measuring. MoveTo only moves the tracked pen
 * position; LineTo logs from that position and then moves it, so consecutive LineTo calls form a
 * connected polyline.
 */
#include "platform/RecordingCanvas.h"

#include "platform/Ansi.h"

namespace chartlog {

namespace {

std::string Join(std::initializer_list<std::string> fields) {
    std::string line;
    for (const auto& f : fields) {
        if (!line.empty()) line += '\t';
        line += f;
    }
    return line;
}

std::string Num(long long v) {
    return std::to_string(v);
}

}  // namespace

const char* RecordingCanvas::PenStyleName(PenStyle style) {
    switch (style) {
        case PenStyle::Dash:
            return "dash";
        case PenStyle::Dot:
            return "dot";
        case PenStyle::DashDot:
            return "dashdot";
        case PenStyle::Solid:
            break;
    }
    // Solid, and any value not listed above, logs as "solid".
    return "solid";
}

void RecordingCanvas::MoveTo(int x, int y) {
    penX_ = x;
    penY_ = y;
}

void RecordingCanvas::LineTo(int x, int y) {
    lines_.push_back(Join({"Line", Num(penX_), Num(penY_), Num(x), Num(y), Num(Pen.Color),
                           Num(Pen.Width), PenStyleName(Pen.Style)}));
    penX_ = x;
    penY_ = y;
}

void RecordingCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    lines_.push_back(Join({"Rect", Num(x1), Num(y1), Num(x2), Num(y2), Num(Pen.Color),
                           Num(Pen.Width), PenStyleName(Pen.Style), Num(BrushColor)}));
}

void RecordingCanvas::TextOut(int x, int y, const std::string& text) {
    // The font name and the text are held in Windows-1252 and are converted so that the log is
    // UTF-8.
    lines_.push_back(Join({"Text", Num(x), Num(y), AnsiToUtf8(Font.Name), Num(Font.Size),
                           Num(Font.Style), Num(Font.Color), AnsiToUtf8(text)}));
}

int RecordingCanvas::TextWidth(const std::string& text) {
    // Integer arithmetic per byte of text: an 8-point font gives 8*3/4 = 6 pixels per byte, so
    // "abc" is 18 wide.
    return static_cast<int>(text.size()) * (Font.Size * 3 / 4);
}

int RecordingCanvas::TextHeight(const std::string&) {
    // The text is ignored: an 8-point font gives 8*13/8 = 13 pixels.
    return Font.Size * 13 / 8;
}

void RecordingCanvas::FillClip() {
    lines_.push_back(Join({"Fill", "0", "0", Num(width_), Num(height_), Num(BrushColor)}));
}

std::string RecordingCanvas::Log() const {
    std::string out;
    for (const auto& l : lines_) {
        out += l;
        out += '\n';
    }
    return out;
}

}  // namespace chartlog
