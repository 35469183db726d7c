// A canvas that draws nothing and writes one text line per drawing call,
// with fixed text metrics, so tests and traces see exact coordinates. For a
// font of P points a character is P*3/4 pixels wide and a line P*13/8 high,
// whatever the face and style.
#pragma once

#include <string>
#include <vector>

#include "platform/Canvas.h"

namespace chartlog {

class RecordingCanvas : public Canvas {
public:
    // The paint box size: FillClip fills 0,0 .. width,height.
    RecordingCanvas(int width, int height) : width_(width), height_(height) {}

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void TextOut(int x, int y, const std::string& text) override;
    int TextWidth(const std::string& text) override;
    int TextHeight(const std::string& text) override;
    void FillClip() override;

    // One entry per call, tab-separated fields, no line feed:
    //   Fill x1 y1 x2 y2 colour
    //   Line x1 y1 x2 y2 pencolour penwidth penstyle
    //   Rect x1 y1 x2 y2 pencolour penwidth penstyle brushcolour
    //   Text x y fontname points stylebits fontcolour text   (names and text UTF-8)
    const std::vector<std::string>& Lines() const { return lines_; }
    // The whole log, each line ended by a line feed.
    std::string Log() const;
    void Clear() { lines_.clear(); }

    static const char* PenStyleName(PenStyle style);

private:
    int width_;
    int height_;
    int penX_ = 0;
    int penY_ = 0;
    std::vector<std::string> lines_;
};

}  // namespace chartlog
