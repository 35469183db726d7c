// Which pixels a line or a rectangle of the classic rules sets, as spans
// handed to a fill function fill(x0, y0, x1, y1) (half-open). A line of
// width 1 sets the pixels from its start up to, not including, its end
// point, stepping along its longer axis with the other coordinate rounded
// half up; a wider pen widens each of those pixels to a square of its width
// whose top-left lies width/2 up and left. Styled pens (dash, dot, dash-dot)
// draw only at width 1, as the classic rules have it; wider ones are solid.
// Only pixels near `box` are visited, so far-away coordinates cost nothing.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/Canvas.h"

namespace chartlog::raster {

// Dash patterns in pixels, on and off alternating, starting with on.
struct Pattern {
    int Len;
    int Parts[4];
};

inline const Pattern* PatternOf(PenStyle style) {
    static const Pattern kDash{2, {18, 6, 0, 0}};
    static const Pattern kDot{2, {3, 3, 0, 0}};
    static const Pattern kDashDot{4, {9, 6, 3, 6}};
    switch (style) {
        case PenStyle::Dash:
            return &kDash;
        case PenStyle::Dot:
            return &kDot;
        case PenStyle::DashDot:
            return &kDashDot;
        case PenStyle::Solid:
            break;
    }
    return nullptr;
}

inline bool PatternOn(const Pattern& p, std::int64_t i) {
    int period = 0;
    for (int k = 0; k < p.Len; ++k) period += p.Parts[k];
    int pos = static_cast<int>(i % period);
    for (int k = 0; k < p.Len; ++k) {
        if (pos < p.Parts[k]) return k % 2 == 0;
        pos -= p.Parts[k];
    }
    return false;
}

// floor(a / b) for b > 0.
inline std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// round(i * d / n), halves up.
inline std::int64_t Step(std::int64_t i, std::int64_t d, std::int64_t n) {
    return FloorDiv(2 * i * d + n, 2 * n);
}

template <class Fill>
void Line(int x1, int y1, int x2, int y2, int penWidth, PenStyle style, int boxW, int boxH,
          Fill&& fill) {
    const std::int64_t dx = std::int64_t{x2} - x1;
    const std::int64_t dy = std::int64_t{y2} - y1;
    const std::int64_t n = std::max(std::llabs(dx), std::llabs(dy));
    if (n == 0) return;
    const int w = penWidth < 1 ? 1 : penWidth;
    const Pattern* pattern = w == 1 ? PatternOf(style) : nullptr;
    const int o = w / 2;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t major0 = xMajor ? x1 : y1;
    const std::int64_t minor0 = xMajor ? y1 : x1;
    const std::int64_t dMajor = xMajor ? dx : dy;
    const std::int64_t dMinor = xMajor ? dy : dx;
    const std::int64_t sMajor = dMajor > 0 ? 1 : -1;
    const std::int64_t limit = xMajor ? boxW : boxH;
    // Steps i whose pixel square can touch 0..limit on the major axis.
    std::int64_t lo = 0, hi = n - 1;
    if (sMajor > 0) {
        lo = std::max(lo, -w - major0);
        hi = std::min(hi, limit + w - major0);
    } else {
        lo = std::max(lo, major0 - limit - w);
        hi = std::min(hi, major0 + w);
    }
    if (lo > hi) return;

    if (dMinor == 0) {
        // Axis-aligned: whole dashes (or the whole line) at once.
        auto fillSteps = [&](std::int64_t a, std::int64_t b) {  // steps a..b inclusive
            const std::int64_t ma = major0 + a * sMajor, mb = major0 + b * sMajor;
            const std::int64_t m0 = std::min(ma, mb), m1 = std::max(ma, mb);
            if (xMajor)
                fill(static_cast<int>(m0 - o), static_cast<int>(minor0 - o),
                     static_cast<int>(m1 - o + w), static_cast<int>(minor0 - o + w));
            else
                fill(static_cast<int>(minor0 - o), static_cast<int>(m0 - o),
                     static_cast<int>(minor0 - o + w), static_cast<int>(m1 - o + w));
        };
        if (!pattern) {
            fillSteps(lo, hi);
            return;
        }
        int period = 0;
        for (int k = 0; k < pattern->Len; ++k) period += pattern->Parts[k];
        for (std::int64_t start = lo - lo % period; start <= hi; start += period) {
            std::int64_t pos = start;
            for (int k = 0; k < pattern->Len; ++k) {
                const std::int64_t a = std::max(pos, lo);
                const std::int64_t b = std::min(pos + pattern->Parts[k] - 1, hi);
                if (k % 2 == 0 && a <= b) fillSteps(a, b);
                pos += pattern->Parts[k];
            }
        }
        return;
    }

    auto span = [&](std::int64_t ma, std::int64_t mb, std::int64_t mi) {
        // Pixels ma..mb (inclusive, any order) on the major axis at minor mi.
        const std::int64_t a = std::min(ma, mb), b = std::max(ma, mb);
        if (xMajor)
            fill(static_cast<int>(a - o), static_cast<int>(mi - o), static_cast<int>(b - o + w),
                 static_cast<int>(mi - o + w));
        else
            fill(static_cast<int>(mi - o), static_cast<int>(a - o), static_cast<int>(mi - o + w),
                 static_cast<int>(b - o + w));
    };
    bool open = false;
    std::int64_t runStart = 0, runEnd = 0, runMinor = 0;
    for (std::int64_t i = lo; i <= hi; ++i) {
        const std::int64_t ma = major0 + i * sMajor;
        const std::int64_t mi = minor0 + Step(i, dMinor, n);
        const bool on = !pattern || PatternOn(*pattern, i);
        if (open && (!on || mi != runMinor)) {
            span(runStart, runEnd, runMinor);
            open = false;
        }
        if (!on) continue;
        if (!open) {
            open = true;
            runStart = ma;
            runMinor = mi;
        }
        runEnd = ma;
    }
    if (open) span(runStart, runEnd, runMinor);
}

// Rectangle: corners in any order; the pixels from the smaller to the larger
// coordinate, the larger left out. The outer `penWidth` pixels take the pen,
// the inside the brush. fillPen/fillBrush(x0, y0, x1, y1).
template <class FillPen, class FillBrush>
void Rectangle(int x1, int y1, int x2, int y2, int penWidth, FillPen&& fillPen,
               FillBrush&& fillBrush) {
    const int l = std::min(x1, x2), r = std::max(x1, x2);
    const int t = std::min(y1, y2), b = std::max(y1, y2);
    if (l == r || t == b) return;
    const int w = penWidth < 1 ? 1 : penWidth;
    if (r - l <= 2 * w || b - t <= 2 * w) {
        fillPen(l, t, r, b);
        return;
    }
    fillPen(l, t, r, t + w);
    fillPen(l, b - w, r, b);
    fillPen(l, t + w, l + w, b - w);
    fillPen(r - w, t + w, r, b - w);
    fillBrush(l + w, t + w, r - w, b - w);
}

}  // namespace chartlog::raster
