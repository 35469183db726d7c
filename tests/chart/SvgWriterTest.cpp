// The SVG writer (the SVG export of the Windows build, which has no QtSvg)
// against the canvas on Qt's SVG generator: both documents, drawn by Qt's
// SVG renderer, give the same picture, for every kind of drawing call and
// for a whole chart with its header, rows and values.
#include <gtest/gtest.h>

#ifndef CHARTLOG_SVG_WRITER

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <functional>

#include "ChartFixture.h"
#include "QtApp.h"
#include "chart/Repaint.h"
#include "platform/qt/SvgCanvas.h"
#include "platform/qt/SvgWriter.h"

using namespace chartlog;
using namespace chartlog::test;

namespace {

QImage Draw(const QByteArray& svg, QSize size) {
    QSvgRenderer renderer(svg);
    EXPECT_TRUE(renderer.isValid()) << svg.left(400).toStdString();
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    renderer.render(&p);
    return image;
}

// Pixels whose colour differs by more than a shade of anti-aliasing.
int Differing(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > 48 || std::abs(qGreen(p) - qGreen(q)) > 48 ||
                std::abs(qBlue(p) - qBlue(q)) > 48)
                ++n;
        }
    return n;
}

// The scene on both; the rendered pictures and the writer's document.
struct Both {
    QImage Generator, Writer;
    QByteArray Document;
};

Both PaintBoth(QSize size, const std::function<void(Canvas&)>& scene) {
    EnsureQtApp();
    SvgCanvas generator(size);
    scene(generator.Paint());
    SvgWriter writer(size);
    scene(writer);
    Both b;
    b.Document = writer.Finish();
    b.Generator = Draw(generator.Finish(), size);
    b.Writer = Draw(b.Document, size);
    return b;
}

}  // namespace

TEST(SvgWriterTest, EveryDrawingCallAsTheSvgGeneratorDrawsIt) {
    const Both b = PaintBoth(QSize(240, 160), [](Canvas& c) {
        c.BrushColor = clWhite;
        c.FillClip();
        int y = 6;
        for (PenStyle style : {PenStyle::Solid, PenStyle::Dash, PenStyle::Dot, PenStyle::DashDot})
            for (int width : {1, 2, 3}) {
                c.Pen = TPen{clBlue, width, style};
                c.MoveTo(4, y);
                c.LineTo(120, y);  // across
                c.MoveTo(130 + 8 * width, 4);
                c.LineTo(130 + 8 * width + 2 * static_cast<int>(style), 60);  // down, askew
                y += 6;
            }
        c.Pen = TPen{clRed, 1, PenStyle::Solid};
        c.BrushColor = RGB(255, 255, 0);
        c.Rectangle(10, 80, 60, 120);
        c.Pen.Width = 3;
        c.Rectangle(120, 110, 70, 80);   // corners given the other way round
        c.Rectangle(200, 80, 204, 150);  // too narrow for an outline: filled with the pen
        c.Font = TFont{"Tahoma", 8, fsBold, clGreen};
        c.TextOut(10, 130,
                  "Au\xDF"
                  "entemperatur <&> \"1\"");
        c.Font = TFont{"Arial", 10, fsItalic | fsUnderline, clBlack};
        c.TextOut(130, 130,
                  "21,5 \xB0"
                  "C");
    });
    EXPECT_LE(Differing(b.Generator, b.Writer), 10);
    EXPECT_TRUE(
        b.Document.contains("Au\xC3\x9F"
                            "entemperatur &lt;&amp;&gt; &quot;1&quot;"));
    EXPECT_TRUE(
        b.Document.contains("21,5 \xC2\xB0"
                            "C"));
}

TEST(SvgWriterTest, AWholeChartAsTheSvgGeneratorDrawsIt) {
    ChartFixture f(640, 320);
    f.AddNumeric("THERMOSTAT", 'l');
    f.AddNumeric("VENTIL", 'r', 60);
    f.AddState("FENSTER", 1);
    const TDateTime day = EncodeDate(2024, 3, 5), h = 1.0 / 24;
    f.SetEntries({{day + 1 * h, 0, 20},
                  {day + 5 * h, 0, 80},
                  {day + 9 * h, 0, 35},
                  {day + 2 * h, 1, 10},
                  {day + 7 * h, 1, 90},
                  {day + 3 * h, 2, 1},
                  {day + 8 * h, 2, 0}});
    f.HourView(day);
    const Both b = PaintBoth(QSize(640, 320), [&](Canvas& c) {
        PaintContext ctx{f.Ws, c, f.Box, day + 3, WalkMode::Auto};
        Repaint(ctx);
    });
    // The same shapes and glyphs in the same places (here every pixel is
    // the same; a few edge pixels of anti-aliasing may differ elsewhere).
    EXPECT_LE(Differing(b.Generator, b.Writer), 20);
    EXPECT_TRUE(b.Document.contains("THERMOSTAT"));
}

#endif
