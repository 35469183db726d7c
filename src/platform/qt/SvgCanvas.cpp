/*
 * Puts a vector-mode QtCanvas on a painter over a QSvgGenerator that writes into an in-memory
 * buffer.
 */
#include "platform/qt/SvgCanvas.h"

namespace chartlog {

SvgCanvas::SvgCanvas(QSize size) : buffer_(&bytes_) {
    buffer_.open(QIODevice::WriteOnly);
    generator_.setOutputDevice(&buffer_);
    generator_.setSize(size);
    generator_.setViewBox(QRect(QPoint(0, 0), size));
    generator_.setResolution(96);
    generator_.setTitle(QStringLiteral("Chartlog"));
    painter_.begin(&generator_);
    canvas_ = std::make_unique<QtCanvas>(painter_, size, QtCanvas::Mode::Vector);
}

SvgCanvas::~SvgCanvas() {
    Finish();
}

QByteArray SvgCanvas::Finish() {
    // The canvas uses the painter, so it goes first; ending the painter writes the document, and a
    // second call finds it ended.
    canvas_.reset();
    if (painter_.isActive()) painter_.end();
    return bytes_;
}

}  // namespace chartlog
