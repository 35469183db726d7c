/*
 * Writes an SVG document as text. Each drawing call appends elements to body_, and Finish wraps
 * them in the svg header and closing tag. Lines and rectangles follow the pixel canvas's
 * conventions: half-pixel centring for odd widths, the raster dash patterns, and borders kept
 * inside the box. Text is measured with Qt font metrics, cached for the last TFont.
 */
#include "platform/qt/SvgWriter.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "platform/Ansi.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/PixelRaster.h"
#include "platform/qt/QtColors.h"

namespace chartlog {

namespace {

// Ten significant digits in the shortest form, so 12 prints as "12" and 12.5 as "12.5".
QByteArray Num(double v) {
    return QByteArray::number(v, 'g', 10);
}

// Gives #rrggbb; system colours resolve through ToQColor.
QByteArray Colour(TColor c) {
    return ToQColor(c).name(QColor::HexRgb).toLatin1();
}

// Text as XML character data: the markup characters escaped.
QByteArray Escaped(const std::string& ansi) {
    // Decoded to UTF-16 first so the UTF-8 output holds the right characters; toHtmlEscaped
    // handles <, >, & and double quotes.
    const std::u16string s = AnsiToUtf16(ansi);
    const QString q = QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
    return q.toHtmlEscaped().toUtf8();
}

}  // namespace

SvgWriter::SvgWriter(QSize size) : size_(size) {}

void SvgWriter::FillRect(double x, double y, double w, double h, TColor color) {
    body_ += "<rect x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" width=\"" + Num(w) + "\" height=\"" +
             Num(h) + "\" fill=\"" + Colour(color) + "\" stroke=\"none\"/>\n";
}

void SvgWriter::MoveTo(int x, int y) {
    penX_ = x;
    penY_ = y;
}

// As the canvas on the SVG generator: a line between pixel centres (odd
// widths), flat ends, the classic dash pattern for thin styled pens; the end
// point is where the pen stays.
void SvgWriter::LineTo(int x, int y) {
    // A move to the same point draws nothing but still sets the pen.
    if (x != penX_ || y != penY_) {
        const int w = Pen.Width < 1 ? 1 : Pen.Width;
        // An odd width is centred on pixel centres so it covers whole pixels: width 1 from (3,5)
        // to (9,5) lies at y=5.5 and fills row 5 exactly.
        const double shift = w % 2 ? 0.5 : 0.0;
        body_ += "<line x1=\"" + Num(penX_ + shift) + "\" y1=\"" + Num(penY_ + shift) + "\" x2=\"" +
                 Num(x + shift) + "\" y2=\"" + Num(y + shift) + "\" stroke=\"" + Colour(Pen.Color) +
                 "\" stroke-width=\"" + Num(w) + "\" stroke-linecap=\"butt\"";
        // Only one-pixel pens get dashes; the pattern's parts become the comma-separated dash
        // array.
        if (w == 1 && Pen.Style != PenStyle::Solid) {
            const raster::Pattern& pat = *raster::PatternOf(Pen.Style);
            QByteArray dashes;
            for (int k = 0; k < pat.Len; ++k) dashes += (k ? "," : "") + Num(pat.Parts[k]);
            body_ += " stroke-dasharray=\"" + dashes + "\"";
        }
        body_ += "/>\n";
    }
    penX_ = x;
    penY_ = y;
}

void SvgWriter::Rectangle(int x1, int y1, int x2, int y2) {
    // Corners may come in either order; a zero width or height draws nothing.
    const int l = std::min(x1, x2), r = std::max(x1, x2);
    const int t = std::min(y1, y2), b = std::max(y1, y2);
    if (l == r || t == b) return;
    const int w = Pen.Width < 1 ? 1 : Pen.Width;
    // A box no more than twice the pen width across is all border, so it is filled in the pen
    // colour: width 1 and a 2-pixel side gives 2 <= 2.
    if (r - l <= 2 * w || b - t <= 2 * w) {
        FillRect(l, t, r - l, b - t, Pen.Color);
        return;
    }
    // Otherwise the brush fills the whole box and the border is stroked inside it. With w=3 on
    // 0..20, the stroke centre runs from 1.5 to 18.5 and covers 0..20.
    FillRect(l, t, r - l, b - t, BrushColor);
    const double half = w / 2.0;
    body_ += "<rect x=\"" + Num(l + half) + "\" y=\"" + Num(t + half) + "\" width=\"" +
             Num(r - l - w) + "\" height=\"" + Num(b - t - w) + "\" fill=\"none\" stroke=\"" +
             Colour(Pen.Color) + "\" stroke-width=\"" + Num(w) + "\" stroke-linejoin=\"miter\"/>\n";
}

const QFontMetrics& SvgWriter::Metrics() {
    // QFont and metrics are rebuilt only when the TFont differs from the last one; TextOut reads
    // qfont_ after this call.
    if (!fontFor_ || !(*fontFor_ == Font)) {
        fontFor_ = Font;
        qfont_ = ToQFont(Font);
        metrics_.emplace(qfont_);
    }
    return *metrics_;
}

void SvgWriter::TextOut(int x, int y, const std::string& text) {
    const QFontMetrics& fm = Metrics();
    // Canvas y is the top of the text cell and SVG y is the baseline, so the ascent is added.
    const int baseline = y + fm.ascent();
    body_ += "<text x=\"" + Num(x) + "\" y=\"" + Num(baseline) + "\" font-family=\"" +
             qfont_.family().toHtmlEscaped().toUtf8() + "\" font-size=\"" +
             Num(qfont_.pixelSize()) + "\" font-weight=\"" +
             QByteArray(Font.Style & fsBold ? "700" : "400") + "\" font-style=\"" +
             QByteArray(Font.Style & fsItalic ? "italic" : "normal") + "\" fill=\"" +
             Colour(Font.Color) + "\" xml:space=\"preserve\">" + Escaped(text) + "</text>\n";
    // Underline and strike-out as lines of the font's thickness, where Qt's
    // painter draws them (SVG renderers differ in text-decoration).
    if (!(Font.Style & (fsUnderline | fsStrikeOut))) return;
    const int width = TextWidth(text);
    // The lines span the text's advance and are at least one pixel thick; odd thicknesses are
    // centred on a pixel, as in LineTo.
    const int thickness = std::max(1, fm.lineWidth());
    const double centre = thickness % 2 ? 0.5 : 0.0;
    auto line = [&](double at) {
        body_ += "<line x1=\"" + Num(x) + "\" y1=\"" + Num(at) + "\" x2=\"" + Num(x + width) +
                 "\" y2=\"" + Num(at) + "\" stroke=\"" + Colour(Font.Color) + "\" stroke-width=\"" +
                 Num(thickness) + "\"/>\n";
    };
    const QFontMetricsF exact(qfont_);
    // Both positions are measured from the baseline and rounded up: the underline lies below it,
    // the strike-out above.
    if (Font.Style & fsUnderline) line(baseline + std::ceil(exact.underlinePos()) + centre);
    if (Font.Style & fsStrikeOut) line(baseline - std::ceil(exact.strikeOutPos()) + centre);
}

int SvgWriter::TextWidth(const std::string& text) {
    // Measured with the same metrics TextOut uses, so layout widths match the drawn text.
    const std::u16string s = AnsiToUtf16(text);
    return Metrics().horizontalAdvance(
        QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size())));
}

int SvgWriter::TextHeight(const std::string&) {
    return Metrics().height();
}

void SvgWriter::FillClip() {
    // Covers the whole picture size in the brush colour.
    FillRect(0, 0, size_.width(), size_.height(), BrushColor);
}

QByteArray SvgWriter::Finish() {
    const QByteArray w = QByteArray::number(size_.width());
    const QByteArray h = QByteArray::number(size_.height());
    QByteArray doc =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" baseProfile=\"tiny\" width=\"" +
        w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h +
        "\">\n<title>Chartlog</title>\n";
    doc += body_;
    doc += "</svg>\n";
    // body_ is emptied, so a later call returns a document with no drawing.
    body_.clear();
    return doc;
}

}  // namespace chartlog
