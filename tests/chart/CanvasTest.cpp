// The canvases: the classic pixel rules of the Qt canvas on a small QImage,
// and the recording canvas's log.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QSettings>

#include "QtApp.h"
#include "platform/RecordingCanvas.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtColors.h"
#include "platform/qt/SvgCanvas.h"

using namespace chartlog;

namespace {

void App() {
    test::EnsureQtApp();
}

constexpr QRgb kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000, kBlue = 0xFF0000FF;

QImage Blank(int w = 20, int h = 20) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

// The image as rows of '.' (white) and '#' (any other colour) / letters.
std::string Picture(const QImage& img, int x0, int y0, int x1, int y1) {
    std::string s;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const QRgb p = img.pixel(x, y);
            s += p == kWhite ? '.' : p == kRed ? 'r' : p == kBlue ? 'b' : '#';
        }
        s += '\n';
    }
    return s;
}

}  // namespace

TEST(QtCanvasTest, LineToLeavesOutItsEndPoint) {
    App();
    QImage img = Blank();
    {
        QtCanvas c(img);
        c.Pen.Color = clBlack;
        c.MoveTo(1, 1);
        c.LineTo(5, 1);  // horizontal
        c.MoveTo(1, 3);
        c.LineTo(1, 6);  // vertical
        c.MoveTo(3, 3);
        c.LineTo(7, 5);  // diagonal: halves round up
        c.MoveTo(9, 9);
        c.LineTo(9, 9);  // no length: nothing
        c.MoveTo(8, 3);
        c.LineTo(8, 1);  // upward
    }
    EXPECT_EQ(Picture(img, 0, 0, 10, 10),
              "..........\n"
              ".####.....\n"
              "........#.\n"
              ".#.#....#.\n"
              ".#..##....\n"
              ".#....#...\n"
              "..........\n"
              "..........\n"
              "..........\n"
              "..........\n");
}

TEST(QtCanvasTest, WidePenWidensEveryPixelUpAndLeft) {
    App();
    QImage img = Blank();
    {
        QtCanvas c(img);
        c.Pen = TPen{clBlack, 2, PenStyle::Dot};  // styles only at width 1
        c.MoveTo(3, 3);
        c.LineTo(7, 3);
        c.Pen.Width = 3;
        c.MoveTo(3, 7);
        c.LineTo(3, 9);
    }
    EXPECT_EQ(Picture(img, 0, 0, 10, 11),
              "..........\n"
              "..........\n"
              "..#####...\n"
              "..#####...\n"
              "..........\n"
              "..........\n"
              "..###.....\n"
              "..###.....\n"
              "..###.....\n"
              "..###.....\n"
              "..........\n");
}

TEST(QtCanvasTest, RectangleFillsOutlinesAndLeavesOutRightAndBottom) {
    App();
    QImage img = Blank();
    {
        QtCanvas c(img);
        c.Pen.Color = clRed;
        c.BrushColor = clBlue;
        c.Rectangle(1, 1, 6, 5);
        c.Rectangle(12, 5, 8, 1);   // corners in any order
        c.Rectangle(14, 1, 14, 5);  // no width: nothing
        c.Rectangle(16, 1, 17, 5);  // one pixel wide: all outline
    }
    EXPECT_EQ(Picture(img, 0, 0, 18, 6),
              "..................\n"
              ".rrrrr..rrrr....r.\n"
              ".rbbbr..rbbr....r.\n"
              ".rbbbr..rbbr....r.\n"
              ".rrrrr..rrrr....r.\n"
              "..................\n");
}

TEST(QtCanvasTest, StyledPens) {
    App();
    QImage img = Blank(40, 4);
    {
        QtCanvas c(img);
        c.Pen.Color = clBlack;
        const PenStyle styles[] = {PenStyle::Dot, PenStyle::Dash, PenStyle::DashDot};
        for (int i = 0; i < 3; ++i) {
            c.Pen.Style = styles[i];
            c.MoveTo(0, i);
            c.LineTo(40, i);
        }
    }
    EXPECT_EQ(Picture(img, 0, 0, 40, 3),
              "###...###...###...###...###...###...###.\n"
              "##################......################\n"
              "#########......###......#########......#\n");
}

TEST(QtCanvasTest, TextSitsInItsCellFromTheTopLeft) {
    App();
    QImage img = Blank(60, 40);
    int w = 0, h = 0;
    {
        QtCanvas c(img);
        c.Font = TFont{"Tahoma", 8, fsBold, clBlack};
        w = c.TextWidth("HH");
        h = c.TextHeight("HH");
        c.TextOut(10, 12, "HH");
    }
    int minX = 99, minY = 99, maxX = -1, maxY = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != kWhite) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    EXPECT_GE(minX, 10);
    EXPECT_LE(maxX, 10 + w);
    EXPECT_GE(minY, 12);
    EXPECT_LE(maxY, 12 + h);
    EXPECT_LE(minY, 12 + h / 2);  // capitals reach up into the upper half of the cell
    EXPECT_GT(w, 8);
    EXPECT_GE(h, 10);
}

// The bold face installed for the chart font drew strokes of regular weight
// at 11 pixels, only wider: the header dates and bold labels did not look
// bold. Bold text must carry clearly more ink per character.
TEST(QtCanvasTest, BoldTextLooksBold) {
#ifdef _WIN32
    // Under Wine the fonts folder holds Wine's own thin Tahoma Bold; a
    // Windows PC has the real one, and Linux overstrikes the thin one.
    if (!QSettings(QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Wine"), QSettings::NativeFormat)
             .childGroups()
             .isEmpty())
        GTEST_SKIP() << "Wine's Tahoma Bold";
#endif
    App();
    auto inkPerChar = [](std::uint8_t style) {
        QImage img = Blank(200, 20);
        {
            QtCanvas c(img);
            c.Font = TFont{"Tahoma", 8, style, clBlack};
            c.TextOut(2, 2, "13.12.2026 bis");
        }
        double ink = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) ink += 255 - qGray(img.pixel(x, y));
        return ink / 14;
    };
    EXPECT_GT(inkPerChar(fsBold), 1.3 * inkPerChar(0));
}

TEST(QtCanvasTest, ColoursOfTheFilesAndSystemColours) {
    App();
    EXPECT_EQ(ToQColor(0x0000FF).rgb(), 0xFFFF0000u);  // 0x00BBGGRR: red
    EXPECT_EQ(ToQColor(0xFF0000).rgb(), 0xFF0000FFu);
    const QColor text = QGuiApplication::palette().color(QPalette::Active, QPalette::WindowText);
    EXPECT_EQ(ToQColor(clWindowText), text);
    EXPECT_EQ(ToQColor(static_cast<TColor>(0xFF000008)), text);  // as older files store it
    EXPECT_EQ(ToQColor(clBtnFace),
              QGuiApplication::palette().color(QPalette::Active, QPalette::Button));
}

TEST(QtCanvasTest, PainterOnAnyDeviceSetsTheSamePixels) {
    App();
    auto scene = [](Canvas& c) {
        c.BrushColor = clWhite;
        c.FillClip();
        c.Pen = TPen{clGray, 1, PenStyle::DashDot};
        c.MoveTo(0, 3);
        c.LineTo(30, 20);
        c.Pen = TPen{clRed, 2, PenStyle::Solid};
        c.MoveTo(25, 2);
        c.LineTo(4, 27);
        c.BrushColor = clBlue;
        c.Pen.Width = 1;
        c.Rectangle(20, 20, 5, 10);
        // Styled lines along the axes, every way and cut at the edges: the
        // image canvas draws them straight into its pixels.
        c.Pen = TPen{clBlack, 1, PenStyle::Dot};
        c.MoveTo(-3, 5);
        c.LineTo(40, 5);
        c.Pen.Style = PenStyle::Dash;
        c.MoveTo(7, 35);
        c.LineTo(7, -2);
        c.Pen.Style = PenStyle::DashDot;
        c.MoveTo(31, 9);
        c.LineTo(2, 9);
        c.MoveTo(12, -6);
        c.LineTo(12, 30);
    };
    QImage direct = Blank(32, 32);
    {
        QtCanvas c(direct);
        scene(c);
    }
    QImage painted = Blank(32, 32);
    {
        QPainter p(&painted);
        QtCanvas c(p, painted.size());
        scene(c);
    }
    EXPECT_EQ(direct, painted);

    SvgCanvas vector(QSize(32, 32));
    scene(vector.Paint());
    const QByteArray svg = vector.Finish();
    EXPECT_TRUE(svg.contains("<svg"));
    EXPECT_TRUE(svg.contains("#ff0000"));
}

// A chart picture, in memory of its own once it is large, paints as a plain
// image does up to its last pixel, and what shares it keeps it alive.
TEST(QtCanvasTest, AChartPictureOfAnySizePaintsLikeAPlainImage) {
    App();
    for (const QSize size : {QSize(32, 32), QSize(1600, 900)}) {
        QImage picture = ChartPicture(size.width(), size.height());
        ASSERT_EQ(picture.size(), size);
        ASSERT_EQ(picture.format(), QImage::Format_RGB32);
        QImage plain = Blank(size.width(), size.height());
        picture.fill(Qt::white);
        for (QImage* image : {&picture, &plain}) {
            QtCanvas c(*image);
            c.Pen = TPen{clRed, 1, PenStyle::Solid};
            c.MoveTo(0, 0);
            c.LineTo(size.width(), size.height());
            c.BrushColor = clBlue;
            c.Rectangle(size.width() - 5, size.height() - 5, size.width(), size.height());
        }
        EXPECT_EQ(picture, plain);
        const QImage kept = picture;
        picture = QImage();
        EXPECT_EQ(kept, plain);
    }
}

TEST(RecordingCanvasTest, LogsEveryCallWithTheStateItDrawsWith) {
    RecordingCanvas c(300, 200);
    c.BrushColor = clWhite;
    c.FillClip();
    c.MoveTo(1, 2);  // writes nothing
    c.Pen = TPen{clGray, 3, PenStyle::DashDot};
    c.LineTo(5, 6);
    c.LineTo(7, 6);
    c.BrushColor = 255;
    c.Rectangle(9, 8, 3, 4);
    c.Font = TFont{"Arial", 10, fsBold | fsItalic, clRed};
    c.TextOut(4, 5,
              "Au\xDF"
              "en");
    EXPECT_EQ(c.TextWidth("Au\xDF"
                          "en"),
              5 * 7);
    EXPECT_EQ(c.TextHeight("x"), 16);
    EXPECT_EQ(c.Log(),
              "Fill\t0\t0\t300\t200\t16777215\n"
              "Line\t1\t2\t5\t6\t8421504\t3\tdashdot\n"
              "Line\t5\t6\t7\t6\t8421504\t3\tdashdot\n"
              "Rect\t9\t8\t3\t4\t8421504\t3\tdashdot\t255\n"
              "Text\t4\t5\tArial\t10\t3\t255\tAu\xC3\x9F"
              "en\n");
}
