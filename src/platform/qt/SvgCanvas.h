// The canvas as an SVG picture: a QSvgGenerator with its painter, drawing
// the same shapes as the pixel canvas as vector lines, rectangles and text.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QPainter>
#include <QSvgGenerator>
#include <memory>

#include "platform/qt/QtCanvas.h"

namespace chartlog {

class SvgCanvas {
public:
    explicit SvgCanvas(QSize size);
    ~SvgCanvas();

    Canvas& Paint() { return *canvas_; }
    // Ends the drawing; the SVG document.
    QByteArray Finish();

private:
    QByteArray bytes_;
    QBuffer buffer_;
    QSvgGenerator generator_;
    QPainter painter_;
    std::unique_ptr<QtCanvas> canvas_;
};

}  // namespace chartlog
