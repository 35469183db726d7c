/*
 * Builds a one-page PDF in memory. The constructor opens a buffer, points a QPdfWriter at it,
 * sizes the page and starts a painter under a vector QtCanvas. Finish tears these down and returns
 * the bytes.
 */
#include "platform/qt/PdfCanvas.h"

#include <QPageLayout>
#include <QPageSize>

namespace chartlog {

namespace {

constexpr int kDotsPerInch = 96;

}  // namespace

PdfCanvas::PdfCanvas(QSize size) : buffer_(&bytes_) {
    buffer_.open(QIODevice::WriteOnly);
    writer_ = std::make_unique<QPdfWriter>(&buffer_);
    writer_->setResolution(kDotsPerInch);
    writer_->setTitle(QStringLiteral("Chartlog"));
    writer_->setCreator(QStringLiteral("Chartlog"));
    // Pixels to points at 96 dots per inch: a 960 by 480 box becomes a page of 720 by 360 points.
    const QSizeF points = QSizeF(size) * 72.0 / kDotsPerInch;
    writer_->setPageLayout(
        QPageLayout(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch),
                    QPageLayout::Portrait, QMarginsF()));
    painter_.begin(writer_.get());
    canvas_ = std::make_unique<QtCanvas>(painter_, size, QtCanvas::Mode::Vector);
}

PdfCanvas::~PdfCanvas() {
    Finish();
}

// A second call, as from the destructor after an explicit Finish, finds the painter inactive and
// returns the same bytes again.
QByteArray PdfCanvas::Finish() {
    canvas_.reset();
    if (painter_.isActive()) painter_.end();
    writer_.reset();
    buffer_.close();
    return bytes_;
}

}  // namespace chartlog
