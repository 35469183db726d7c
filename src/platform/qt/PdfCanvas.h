// The canvas as a one-page PDF document of the paint box's size: a
// QPdfWriter at 96 dots per inch, so one unit is one pixel of the screen's
// chart, drawing vector lines, rectangles and text like the SVG canvas.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QPainter>
#include <QPdfWriter>
#include <memory>

#include "platform/qt/QtCanvas.h"

namespace chartlog {

class PdfCanvas {
public:
    explicit PdfCanvas(QSize size);
    ~PdfCanvas();

    Canvas& Paint() { return *canvas_; }
    // Ends the drawing; the PDF document.
    QByteArray Finish();

private:
    QByteArray bytes_;
    QBuffer buffer_;
    std::unique_ptr<QPdfWriter> writer_;
    QPainter painter_;
    std::unique_ptr<QtCanvas> canvas_;
};

}  // namespace chartlog
