// The canvas as an SVG document written directly, for builds without QtSvg
// (the Windows one): the same vector lines, rectangles and text as the
// canvas on an SVG generator draws, measured with the same Qt fonts.
#pragma once

#include <QByteArray>
#include <QFont>
#include <QFontMetrics>
#include <QSize>
#include <optional>
#include <string>

#include "platform/Canvas.h"

namespace chartlog {

class SvgWriter : public Canvas {
public:
    explicit SvgWriter(QSize size);

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void TextOut(int x, int y, const std::string& text) override;
    int TextWidth(const std::string& text) override;
    int TextHeight(const std::string& text) override;
    void FillClip() override;

    // The document, once: drawing ends with it.
    QByteArray Finish();

private:
    const QFontMetrics& Metrics();
    void FillRect(double x, double y, double w, double h, TColor color);

    QSize size_;
    QByteArray body_;
    int penX_ = 0;
    int penY_ = 0;
    std::optional<TFont> fontFor_;
    QFont qfont_;
    std::optional<QFontMetrics> metrics_;
};

}  // namespace chartlog
