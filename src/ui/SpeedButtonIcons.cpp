#include "ui/SpeedButtonIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace chartlog {

namespace {

// Drawn at 16 and 32 pixels so the picture stays sharp at any scaling.
template <class Draw>
QIcon DrawnIcon(Draw draw) {
    QIcon icon;
    for (int size : {16, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 16.0, size / 16.0);
        draw(p);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace

QIcon OpenFileIcon() {
    return DrawnIcon([](QPainter& p) {
        const QColor outline(110, 80, 20);
        p.setPen(QPen(outline, 1));
        // The back of the folder with its tab.
        QPainterPath back;
        back.moveTo(1.5, 13.5);
        back.lineTo(1.5, 3.5);
        back.lineTo(5.5, 3.5);
        back.lineTo(6.5, 4.5);
        back.lineTo(12.5, 4.5);
        back.lineTo(12.5, 13.5);
        back.closeSubpath();
        p.setBrush(QColor(230, 190, 90));
        p.drawPath(back);
        // The front flap, opened towards the viewer.
        QPainterPath front;
        front.moveTo(1.5, 13.5);
        front.lineTo(4.0, 7.5);
        front.lineTo(15.0, 7.5);
        front.lineTo(12.5, 13.5);
        front.closeSubpath();
        p.setBrush(QColor(250, 215, 120));
        p.drawPath(front);
    });
}

QIcon FontIcon() {
    return DrawnIcon([](QPainter& p) {
        p.setPen(QPen(QColor(20, 20, 20), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        // A capital A with its crossbar.
        QPainterPath a;
        a.moveTo(2.5, 14.0);
        a.lineTo(7.0, 2.0);
        a.lineTo(11.5, 14.0);
        a.moveTo(4.2, 9.5);
        a.lineTo(9.8, 9.5);
        p.drawPath(a);
        // A small a beside it, in blue, for "face and size".
        p.setPen(QPen(QColor(30, 80, 200), 1.3, Qt::SolidLine, Qt::RoundCap));
        p.drawEllipse(QRectF(11.2, 9.8, 3.2, 3.6));
        p.drawLine(QPointF(14.6, 9.6), QPointF(14.6, 14.0));
    });
}

}  // namespace chartlog
