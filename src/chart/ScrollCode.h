// The scroll codes a scroll bar reports, and what a handler asks of the
// window afterwards.
#pragma once

namespace chartlog {

enum class ScrollCode {
    scLineUp,
    scLineDown,
    scPageUp,
    scPageDown,
    scPosition,  // thumb released after a drag
    scTrack,     // thumb being dragged
    scTop,
    scBottom,
    scEndScroll,
};

struct ScrollResult {
    bool Repaint = false;      // the chart is to be painted again
    bool SetPosition = false;  // the bar's thumb goes to Position
    int Position = 0;
};

}  // namespace chartlog
