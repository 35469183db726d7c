// Drawing surface of the chart with the classic rules: LineTo leaves out its
// end point, Rectangle fills with the brush, outlines with the pen and leaves
// out its right and bottom edge, TextOut anchors the top-left of the text
// cell. Pen, brush and font are plain state read at each drawing call.
#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/Font.h"

namespace chartlog {

enum class PenStyle { Solid, Dash, Dot, DashDot };

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
    PenStyle Style = PenStyle::Solid;
};

class Canvas {
public:
    virtual ~Canvas() = default;

    TPen Pen;
    TColor BrushColor = clWhite;
    TFont Font;

    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
    virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
    // Text is Windows-1252 bytes, drawn with Font.
    virtual void TextOut(int x, int y, const std::string& text) = 0;
    virtual int TextWidth(const std::string& text) = 0;
    virtual int TextHeight(const std::string& text) = 0;
    // Fills the clip area (the whole paint box) with the brush colour.
    virtual void FillClip() = 0;
};

}  // namespace chartlog
