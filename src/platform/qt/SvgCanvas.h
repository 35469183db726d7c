// The canvas as an SVG picture: a QSvgGenerator with its painter, drawing
// the same shapes as the pixel canvas as vector lines, rectangles and text.
#pragma once

#include <QByteArray>
#include <QSize>

#ifdef CHARTLOG_SVG_WRITER
// Without QtSvg (the Windows build) the document is written directly.
#include "platform/qt/SvgWriter.h"

namespace chartlog {

class SvgCanvas {
public:
    explicit SvgCanvas(QSize size) : writer_(size) {}

    Canvas& Paint() { return writer_; }
    // Ends the drawing; the SVG document.
    QByteArray Finish() {
        if (!finished_) bytes_ = writer_.Finish();
        finished_ = true;
        return bytes_;
    }

private:
    SvgWriter writer_;
    QByteArray bytes_;
    bool finished_ = false;
};

}  // namespace chartlog

#else
#include <QBuffer>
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
#endif
