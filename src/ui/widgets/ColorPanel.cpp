/*
 * A sunken, focusable frame filled with its stored colour. It emits clicked on a left-button
 * release inside it, or on Space, Return or Enter. SetColor stores a new colour and asks for a
 * repaint.
 */
#include "ui/widgets/ColorPanel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "platform/qt/QtColors.h"

namespace chartlog {

ColorPanel::ColorPanel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Focusable, so the colour can be chosen from the keyboard too.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void ColorPanel::SetColor(TColor color) {
    color_ = color;
    update();
}

// The fill's painter is closed in its own scope before QFrame paints, so the sunken frame is drawn
// over the filled contents rather than under them.
void ColorPanel::paintEvent(QPaintEvent* event) {
    {
        QPainter p(this);
        p.fillRect(contentsRect(), ToQColor(color_));
    }
    QFrame::paintEvent(event);
}

// The signal comes on release, and only while the pointer is still inside, so a press dragged off
// the panel chooses nothing.
void ColorPanel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QFrame::mouseReleaseEvent(event);
}

void ColorPanel::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            emit clicked();
            return;
        default:
            QFrame::keyPressEvent(event);
    }
}

}  // namespace chartlog
