/*
 * Draws the draw-type pictures and the small button icons with QPainter into transparent pixmaps.
 * Every draw-type picture draws the same six points inside a grey frame, and the three arrow icons
 * share one helper that picks the triangle's direction.
 */
#include "ui/widgets/Pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

namespace chartlog {

namespace {

// One value curve shared by the four draw types, so the pictures read as
// the same data drawn four ways. y counts from the top of the 32 x 32 box.
constexpr int kXs[] = {3, 9, 15, 21, 27, 29};
// The last two points share a height, so the line and step pictures end on a short flat stretch.
constexpr int kYs[] = {22, 12, 17, 7, 14, 14};
constexpr int kPoints = 6;

const QColor kInk(0, 0, 160);
const QColor kFill(80, 120, 220);

QPixmap Blank(int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    return pm;
}

void Frame(QPainter& p) {
    p.setPen(QPen(QColor(160, 160, 160), 1));
    p.setBrush(Qt::NoBrush);
    // A 1-pixel pen on a 31 x 31 rectangle covers the outermost pixels of the 32 x 32 box.
    p.drawRect(0, 0, kDrawTypePictureSize - 1, kDrawTypePictureSize - 1);
}

QIcon Arrow(bool vertical, bool up) {
    const int s = 16;
    QPixmap pm = Blank(s);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 100, 0));
    QPolygon tri;
    if (!vertical)
        tri << QPoint(5, 2) << QPoint(13, 8) << QPoint(5, 14);
    else if (up)
        tri << QPoint(2, 11) << QPoint(8, 3) << QPoint(14, 11);
    else
        tri << QPoint(2, 5) << QPoint(8, 13) << QPoint(14, 5);
    p.drawPolygon(tri);
    // Only the horizontal arrow gets a shaft, on its left, behind the right-pointing triangle.
    if (!vertical) p.drawRect(1, 6, 5, 4);
    return QIcon(pm);
}

}  // namespace

QPixmap DrawTypePicture(int index) {
    QPixmap pm = Blank(kDrawTypePictureSize);
    // Out-of-range indices give a blank picture, without even the frame.
    if (index < 0 || index > 3) return pm;
    QPainter p(&pm);
    Frame(p);
    p.setPen(QPen(kInk, 2));
    switch (index) {
        case 0: {  // line through the values
            QPolygon line;
            for (int i = 0; i < kPoints; ++i) line << QPoint(kXs[i], kYs[i]);
            // Only the sloped line is antialiased; the other pictures are made of horizontal and
            // vertical strokes.
            p.setRenderHint(QPainter::Antialiasing);
            p.drawPolyline(line);
            break;
        }
        case 1: {  // each value held until the next
            QPolygon steps;
            for (int i = 0; i < kPoints; ++i) {
                // Each point after the first is preceded by one at its x and the previous y. For i
                // = 1 that gives (9, 22) then (9, 12), a vertical jump.
                if (i > 0) steps << QPoint(kXs[i], kYs[i - 1]);
                steps << QPoint(kXs[i], kYs[i]);
            }
            p.drawPolyline(steps);
            break;
        }
        case 2:    // blocks standing on the bottom
        case 3: {  // blocks hanging from the top
            p.setPen(QPen(kInk, 1));
            p.setBrush(kFill);
            for (int i = 0; i + 1 < kPoints; ++i) {
                int x = kXs[i], w = kXs[i + 1] - kXs[i];
                // Both kinds draw the height 29 - y: from below a block ends at 29, from above it
                // starts at 2. The first block, y 22 and 6 wide, spans 22 to 29 or 2 to 9.
                if (index == 2)
                    p.drawRect(x, kYs[i], w, 29 - kYs[i]);
                else
                    p.drawRect(x, 2, w, 29 - kYs[i]);
            }
            break;
        }
    }
    return pm;
}

QIcon AddToViewIcon() {
    return Arrow(false, false);
}

QIcon MoveUpIcon() {
    return Arrow(true, true);
}

QIcon MoveDownIcon() {
    return Arrow(true, false);
}

QIcon DeleteIcon() {
    QPixmap pm = Blank(16);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(4, 4, 12, 12);
    p.drawLine(12, 4, 4, 12);
    return QIcon(pm);
}

}  // namespace chartlog
