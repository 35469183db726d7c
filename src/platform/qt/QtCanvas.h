// The canvas on Qt: on a QImage (written straight into its pixels, text by
// QPainter), on any QPainter device in pixels (a widget), or as vector
// drawing for an SVG generator. Pixels follow the classic rules exactly (see
// PixelRaster.h); the vector form draws the same shapes as lines and
// rectangles.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <memory>
#include <optional>

#include "platform/Canvas.h"

namespace chartlog {

class QtCanvas : public Canvas {
public:
    enum class Mode { Pixels, Vector };

    // Paints into `image` (32 bits per pixel); the whole image is the paint box.
    explicit QtCanvas(QImage& image);
    // Paints with an active painter on a device of `size`.
    QtCanvas(QPainter& painter, QSize size, Mode mode = Mode::Pixels);
    ~QtCanvas() override;

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void TextOut(int x, int y, const std::string& text) override;
    int TextWidth(const std::string& text) override;
    int TextHeight(const std::string& text) override;
    void FillClip() override;

private:
    QPainter& Painter();
    void Fill(int x0, int y0, int x1, int y1, QRgb color);
    const QFontMetrics& Metrics();
    bool StyledAxisLine(int x, int y, QRgb color);
    void VectorLine(int x, int y);
    void VectorRect(int x1, int y1, int x2, int y2);
    // The pixel value of a colour; the last one is kept, as runs of calls
    // mostly draw with one colour.
    QRgb Rgb(TColor color);

    Mode mode_ = Mode::Pixels;
    QSize size_;
    QImage* image_ = nullptr;
    uchar* bits_ = nullptr;
    qsizetype stride_ = 0;
    std::unique_ptr<QPainter> ownPainter_;
    QPainter* painter_ = nullptr;
    int penX_ = 0;
    int penY_ = 0;
    TColor lastColor_ = 0;
    QRgb lastRgb_ = 0;
    bool lastRgbValid_ = false;
    // The Qt font of the last TFont asked for.
    std::optional<TFont> fontFor_;
    QFont qfont_;
    std::optional<QFontMetrics> metrics_;
};

// A picture of width x height to paint a chart on (32 bits per pixel, not
// cleared). A large one lies in memory the system may back with huge pages,
// which fill with one fault per 2 MiB instead of one per 4 KiB.
QImage ChartPicture(int width, int height);

}  // namespace chartlog
