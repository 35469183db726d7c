/*
 * Draws the program's Canvas calls either straight into a 32-bit image's pixels or through a
 * QPainter. In pixel mode, lines and rectangles follow the raster rules and land as clipped spans
 * in Fill. Fill writes image memory when it has it and otherwise fills through the painter. Vector
 * mode hands shapes to QPainter as lines and rectangles, so they stay vectors in the output. Text
 * always goes through a painter, made on the image at first need, with a font and metrics cached
 * until Font changes.
 */
#include "platform/qt/QtCanvas.h"

#include <QPen>

#include "platform/AddressSpace.h"
#include "platform/Ansi.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/PixelRaster.h"
#include "platform/qt/QtColors.h"

namespace chartlog {

namespace {

QString ToQString(const std::string& ansi) {
    const std::u16string s = AnsiToUtf16(ansi);
    return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

Qt::PenStyle QtStyle(PenStyle s) {
    switch (s) {
        case PenStyle::Dash:
            return Qt::DashLine;
        case PenStyle::Dot:
            return Qt::DotLine;
        case PenStyle::DashDot:
            return Qt::DashDotLine;
        case PenStyle::Solid:
            break;
    }
    return Qt::SolidLine;
}

}  // namespace

// Draws on the image's own bits. An image not 32 bits deep is first replaced by an RGB32 copy, so
// bits_ and stride_ point into the converted image the caller holds.
QtCanvas::QtCanvas(QImage& image) : size_(image.size()), image_(&image) {
    if (image.depth() != 32) image = image.convertToFormat(QImage::Format_RGB32);
    bits_ = image.bits();
    stride_ = image.bytesPerLine();
}

// No bits_ here, so every fill goes through the painter. Pixel mode turns antialiasing off so
// shapes are not blended at their edges.
QtCanvas::QtCanvas(QPainter& painter, QSize size, Mode mode)
    : mode_(mode), size_(size), painter_(&painter) {
    if (mode_ == Mode::Pixels) painter.setRenderHint(QPainter::Antialiasing, false);
}

QtCanvas::~QtCanvas() {
    if (ownPainter_) ownPainter_->end();
}

// Made on the image only when text or a vector shape first needs it, and ended in the destructor.
// A canvas built on a painter uses that painter instead.
QPainter& QtCanvas::Painter() {
    if (!painter_) {
        ownPainter_ = std::make_unique<QPainter>(image_);
        painter_ = ownPainter_.get();
    }
    return *painter_;
}

// Clips the half-open span to the canvas, so the rasteriser may pass coordinates outside it; an
// empty result draws nothing.
void QtCanvas::Fill(int x0, int y0, int x1, int y1, QRgb color) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, size_.width());
    y1 = std::min(y1, size_.height());
    if (x0 >= x1 || y0 >= y1) return;
    if (bits_) {
        const QRgb pixel = 0xFF000000u | color;
        // A one-pixel-wide span, as a vertical line gives, walks down its column by stride_/4
        // pixels instead of filling row by row.
        if (x1 - x0 == 1) {
            auto* p = reinterpret_cast<QRgb*>(bits_ + y0 * stride_) + x0;
            const qsizetype step = stride_ / 4;
            for (int y = y0; y < y1; ++y, p += step) *p = pixel;
            return;
        }
        for (int y = y0; y < y1; ++y) {
            auto* line = reinterpret_cast<QRgb*>(bits_ + y * stride_);
            std::fill(line + x0, line + x1, pixel);
        }
        return;
    }
    painter_->fillRect(QRect(x0, y0, x1 - x0, y1 - y0), QColor::fromRgb(color));
}

void QtCanvas::MoveTo(int x, int y) {
    penX_ = x;
    penY_ = y;
}

// Converts a TColor once and reuses the result while the same colour comes again; alternating pen
// and brush colours convert each time.
QRgb QtCanvas::Rgb(TColor color) {
    if (color != lastColor_ || !lastRgbValid_) {
        lastColor_ = color;
        lastRgb_ = ToQColor(color).rgb();
        lastRgbValid_ = true;
    }
    return lastRgb_;
}

void QtCanvas::LineTo(int x, int y) {
    if (mode_ == Mode::Vector) {
        VectorLine(x, y);
    } else {
        const QRgb color = Rgb(Pen.Color);
        // A styled axis line written straight into bits_ returns here; any other line goes through
        // the rasteriser, span by span, to Fill.
        if (bits_ && StyledAxisLine(x, y, color)) {
            penX_ = x;
            penY_ = y;
            return;
        }
        raster::Line(penX_, penY_, x, y, Pen.Width, Pen.Style, size_.width(), size_.height(),
                     [&](int x0, int y0, int x1, int y1) { Fill(x0, y0, x1, y1, color); });
    }
    penX_ = x;
    penY_ = y;
}

// A styled line of width 1 along an axis, straight into the image: the same
// pixels as the rasteriser sets, without a call per dash.
bool QtCanvas::StyledAxisLine(int x, int y, QRgb color) {
    const raster::Pattern* pattern = Pen.Width <= 1 ? raster::PatternOf(Pen.Style) : nullptr;
    // Only dashed, dotted or dash-dot pens of width 1, on a horizontal or vertical line of nonzero
    // length, qualify.
    if (!pattern || (x != penX_ && y != penY_) || (x == penX_ && y == penY_)) return false;
    const bool horizontal = y == penY_;
    const int fixed = horizontal ? y : x;
    // A line on a row or column outside the image has nothing to draw; returning true keeps the
    // rasteriser from trying.
    if (fixed < 0 || fixed >= (horizontal ? size_.height() : size_.width())) return true;
    const std::int64_t from = horizontal ? penX_ : penY_;
    const std::int64_t to = horizontal ? x : y;
    const std::int64_t step = to > from ? 1 : -1;
    const std::int64_t limit = horizontal ? size_.width() : size_.height();
    // Steps i whose pixel lies inside the image.
    std::int64_t lo = 0, hi = std::llabs(to - from) - 1;
    if (step > 0) {
        lo = std::max<std::int64_t>(lo, -from);
        hi = std::min<std::int64_t>(hi, limit - 1 - from);
    } else {
        lo = std::max<std::int64_t>(lo, from - (limit - 1));
        hi = std::min<std::int64_t>(hi, from);
    }
    if (lo > hi) return true;
    int period = 0;
    for (int k = 0; k < pattern->Len; ++k) period += pattern->Parts[k];
    // The shown patterns have periods of 6 and 24, within the 32 places. For Dash, places 0 to 17
    // are set and 18 to 23 are clear.
    bool mask[32];
    for (int i = 0, pos = 0, k = 0; i < period; ++i) {
        if (i - pos >= pattern->Parts[k]) pos += pattern->Parts[k++];
        mask[i] = k % 2 == 0;
    }
    const QRgb pixel = 0xFF000000u | color;
    auto* base = reinterpret_cast<QRgb*>(bits_);
    const std::int64_t rowStep = stride_ / 4;
    // Step i sets the pixel at start + i * along when its place in the
    // pattern is set; each set place is drawn in one stride of `period`.
    const std::int64_t start = horizontal ? fixed * rowStep + from : from * rowStep + fixed;
    const std::int64_t along = (horizontal ? 1 : rowStep) * step;
    for (int place = 0; place < period; ++place) {
        if (!mask[place]) continue;
        // Finds the first step at or after lo whose place in the period is `place`. With period
        // 24, lo 30 and place 3, (3 - 6 + 24) % 24 is 21, so i starts at 51, and 51 % 24 is 3.
        for (std::int64_t i = lo + ((place - lo % period) + period) % period; i <= hi; i += period)
            base[start + i * along] = pixel;
    }
    return true;
}

// Pixel mode splits the rectangle into pen bands and a brush interior and fills each one.
void QtCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (mode_ == Mode::Vector) {
        VectorRect(x1, y1, x2, y2);
        return;
    }
    const QRgb pen = Rgb(Pen.Color);
    const QRgb brush = Rgb(BrushColor);
    raster::Rectangle(
        x1, y1, x2, y2, Pen.Width, [&](int a, int b, int c, int d) { Fill(a, b, c, d, pen); },
        [&](int a, int b, int c, int d) { Fill(a, b, c, d, brush); });
}

// A width above 1 is drawn solid, as in pixel mode, and only width 1 takes the dash pattern.
void QtCanvas::VectorLine(int x, int y) {
    if (x == penX_ && y == penY_) return;
    QPainter& p = Painter();
    const int w = Pen.Width < 1 ? 1 : Pen.Width;
    QPen pen(ToQColor(Pen.Color), w, w == 1 ? QtStyle(Pen.Style) : Qt::SolidLine, Qt::FlatCap,
             Qt::MiterJoin);
    if (w == 1 && Pen.Style != PenStyle::Solid) {
        const raster::Pattern& pat = *raster::PatternOf(Pen.Style);
        QList<qreal> dashes;
        for (int k = 0; k < pat.Len; ++k) dashes << pat.Parts[k];
        pen.setDashPattern(dashes);
    }
    p.setPen(pen);
    // Pixel centres, as the pixel form steps from pixel to pixel.
    const qreal shift = w % 2 ? 0.5 : 0.0;
    p.drawLine(QPointF(penX_ + shift, penY_ + shift), QPointF(x + shift, y + shift));
}

// Follows raster::Rectangle. A box no wider or taller than twice the pen is filled with the pen
// colour. Otherwise the brush fills it whole and the border is stroked over that fill.
void QtCanvas::VectorRect(int x1, int y1, int x2, int y2) {
    const int l = std::min(x1, x2), r = std::max(x1, x2);
    const int t = std::min(y1, y2), b = std::max(y1, y2);
    if (l == r || t == b) return;
    QPainter& p = Painter();
    const int w = Pen.Width < 1 ? 1 : Pen.Width;
    const QColor pen = ToQColor(Pen.Color);
    if (r - l <= 2 * w || b - t <= 2 * w) {
        p.fillRect(QRectF(l, t, r - l, b - t), pen);
        return;
    }
    p.fillRect(QRectF(l, t, r - l, b - t), ToQColor(BrushColor));
    p.setPen(QPen(pen, w, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    // The stroke's centre lies half the width inside each edge: a width-2 pen on 0..10 strokes
    // from 1 to 9 and covers 0..10 exactly.
    const qreal half = w / 2.0;
    p.drawRect(QRectF(l + half, t + half, r - l - w, b - t - w));
}

// The QFont and its metrics are rebuilt only when Font differs from the one they were made for;
// TextOut, TextWidth and TextHeight share them.
const QFontMetrics& QtCanvas::Metrics() {
    if (!fontFor_ || !(*fontFor_ == Font)) {
        fontFor_ = Font;
        qfont_ = ToQFont(Font);
        metrics_.emplace(qfont_);
    }
    return *metrics_;
}

void QtCanvas::TextOut(int x, int y, const std::string& text) {
    const QFontMetrics& fm = Metrics();
    QPainter& p = Painter();
    p.setFont(qfont_);
    p.setPen(ToQColor(Font.Color));
    const QString q = ToQString(text);
    // A vector file keeps clipped text in its content, where a reader's
    // search and copy still find it: a text outside the clip is left out.
    if (mode_ == Mode::Vector && p.hasClipping() &&
        !p.clipBoundingRect().intersects(QRectF(x, y, fm.horizontalAdvance(q) + 1, fm.height())))
        return;
    // y is the top of the text, so the baseline lies the font's ascent below it.
    p.drawText(QPoint(x, y + fm.ascent()), q);
    // Emboldening as the classic screen does it: the text once more, one
    // pixel to the right.
    if (mode_ == Mode::Pixels && NeedsOverstrike(Font))
        p.drawText(QPoint(x + 1, y + fm.ascent()), q);
}

int QtCanvas::TextWidth(const std::string& text) {
    return Metrics().horizontalAdvance(ToQString(text));
}

int QtCanvas::TextHeight(const std::string&) {
    return Metrics().height();
}

// Vector mode fills the whole page and leaves clipping to the painter. Pixel mode narrows the fill
// to the clip's bounds, because Fill bypasses the painter when it writes bits.
void QtCanvas::FillClip() {
    const QRgb color = ToQColor(BrushColor).rgb();
    if (mode_ == Mode::Vector) {
        Painter().fillRect(QRect(QPoint(0, 0), size_), QColor::fromRgb(color));
        return;
    }
    QRect clip(QPoint(0, 0), size_);
    if (painter_ && painter_->hasClipping()) clip &= painter_->clipBoundingRect().toAlignedRect();
    // QRect's right and bottom are inclusive, hence the +1 for Fill's half-open span: a 100-wide
    // clip has right() 99.
    Fill(clip.left(), clip.top(), clip.right() + 1, clip.bottom() + 1, color);
}

// Sizes below 1, a commit unit equal to the page size, and a failed reserve or commit all fall
// back to an ordinary QImage.
QImage ChartPicture(int width, int height) {
    if (width < 1 || height < 1) return QImage(width, height, QImage::Format_RGB32);
    const qsizetype perLine = qsizetype{width} * 4;
    const size_t bytes = static_cast<size_t>(perLine) * static_cast<size_t>(height);
    const size_t unit = CommitUnit(bytes);
    if (unit == MemoryPageSize()) return QImage(width, height, QImage::Format_RGB32);
    struct Block {
        void* Start;
        size_t Bytes;
    };
    // The byte count is rounded up to whole units: one and a half units reserve two.
    const size_t reserved = (bytes + unit - 1) / unit * unit;
    void* start = ReserveAddressSpace(reserved);
    if (start && !CommitMemory(start, reserved)) {
        ReleaseAddressSpace(start, reserved);
        start = nullptr;
    }
    if (!start) return QImage(width, height, QImage::Format_RGB32);
    // The image borrows the block. Qt calls the cleanup function when the image's data is
    // destroyed, which releases the reservation and deletes the Block.
    return QImage(
        static_cast<uchar*>(start), width, height, perLine, QImage::Format_RGB32,
        [](void* info) {
            const auto* block = static_cast<Block*>(info);
            ReleaseAddressSpace(block->Start, block->Bytes);
            delete block;
        },
        new Block{start, reserved});
}

}  // namespace chartlog
