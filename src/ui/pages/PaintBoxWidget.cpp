#include "ui/pages/PaintBoxWidget.h"

#include <QMouseEvent>
#include <QPainter>

#include "chart/Repaint.h"
#include "model/Workspace.h"
#include "platform/qt/QtCanvas.h"

namespace chartlog {

PaintBoxWidget::PaintBoxWidget(Workspace& ws, QWidget* parent) : QWidget(parent), ws_(ws) {
    setObjectName(QStringLiteral("PaintBox"));
    setAccessibleName(QStringLiteral("PaintBox"));
    setCursor(Qt::PointingHandCursor);
    // The picture covers the whole box: nothing underneath needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(50, 50);
}

void PaintBoxWidget::paintEvent(QPaintEvent*) {
    if (image_.size() != size()) image_ = QImage(size(), QImage::Format_RGB32);
    {
        QtCanvas canvas(image_);
        PaintContext ctx{ws_, canvas, Box(), Now(), WalkMode::Auto};
        Repaint(ctx);
    }
    QPainter(this).drawImage(0, 0, image_);
    if (OnPainted) OnPainted();
}

void PaintBoxWidget::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (OnMouseDown) OnMouseDown(p.x(), p.y());
}

}  // namespace chartlog
