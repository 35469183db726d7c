// The size of the paint box the chart is drawn into, and how the values of
// the history table are walked at a repaint.
#pragma once

#include "platform/DateTime.h"

namespace chartlog {

class Canvas;
class ValueIndex;
struct Workspace;

struct PaintBox {
    int Width = 0;
    int Height = 0;
};

enum class WalkMode {
    // Every entry draws every call the rules make, in table order.
    Plain,
    // Every entry is walked, but what falls into one pixel column is drawn
    // once and nothing that cannot change a pixel is drawn.
    Reduced,
    // As Reduced, and entries that cannot reach the chart are skipped;
    // needs a table whose times never fall (Workspace::TimesRising).
    Skipping,
    // Skipping when the table's times rise, else Reduced.
    Auto,
};

// Everything a repaint draws with.
struct PaintContext {
    Workspace& Ws;
    Canvas& C;
    PaintBox Box;
    // The present moment: final segments end here when it lies before the
    // right edge.
    TDateTime Now = 0;
    WalkMode Walk = WalkMode::Auto;
    // The per-object index of the table, synced by the repaint, for what is
    // drawn from the index (the previous period). Null: the repaint builds
    // one of its own when it needs one.
    ValueIndex* Index = nullptr;
};

}  // namespace chartlog
