#include "ui/pages/PaintBoxWidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

#include "chart/Repaint.h"
#include "model/Listing.h"
#include "model/Texts.h"
#include "model/Workspace.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtText.h"
#include "ui/ControlNames.h"

namespace chartlog {

namespace {

// The box's distance from the mouse and its inner margin.
constexpr int kBoxOffset = 14;
constexpr int kBoxPadding = 4;
const QColor kCursorColor(64, 64, 64);
const QColor kBoxFill(255, 255, 225);
const QColor kBoxBorder(96, 96, 96);

QStringList ReadoutTexts(const Readout& r) {
    QStringList lines;
    // The statistics over a row's label have no moment.
    if (!r.MomentText.empty()) lines << AnsiToQString(r.MomentText);
    for (const ReadoutLine& l : r.Lines) {
        lines << AnsiToQString(l.Label) + QStringLiteral(": ") + AnsiToQString(l.Value);
        if (!l.Previous.empty())
            lines << QStringLiteral("    ") + QString::fromUtf8(text::PrevPeriodValue) +
                         QStringLiteral(": ") + AnsiToQString(l.Previous);
    }
    return lines;
}

}  // namespace

PaintBoxWidget::PaintBoxWidget(Workspace& ws, QWidget* parent) : QWidget(parent), ws_(ws) {
    NameControl(this, "PaintBox", QStringLiteral("Diagramm"));
    // Tab and a click give the chart the keyboard (see ChartPage's keys).
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // The picture covers the whole box: nothing underneath needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setMinimumSize(50, 50);
}

void PaintBoxWidget::paintEvent(QPaintEvent* event) {
    // A paint that covers only what readout moves asked for shows the kept
    // chart; anything else (a change of the chart, an expose) draws it anew.
    const bool onlyReadout = image_.size() == size() && !readoutDirty_.isEmpty() &&
                             event->region().subtracted(readoutDirty_).isEmpty();
    // What this paint covers is painted; a grab of the widget covers it all.
    readoutDirty_ -= event->region();
    if (!onlyReadout) {
        if (image_.size() != size()) image_ = QImage(size(), QImage::Format_RGB32);
        {
            QtCanvas canvas(image_);
            PaintContext ctx{ws_, canvas, Box(), Now(), WalkMode::Auto, Index};
            Repaint(ctx);
        }
        ++chartPaints_;
        // The rows may have moved under a resting mouse.
        if (mouse_ && ReadoutAt) readout_ = ReadoutAt(mouse_->x(), mouse_->y());
    }
    {
        QPainter p(this);
        p.drawImage(0, 0, image_);
        DrawReadout(p);
        DrawFocus(p);
    }
    if (!onlyReadout && OnPainted) OnPainted();
}

QString PaintBoxWidget::ToolTipAt(int x, int y) const {
    ShowObjects objs;
    if (x < 0 || x >= ws_.TimeAxisLeft || y < ws_.HeaderHeight || !RowClickObjects(ws_, y, objs))
        return {};
    return AnsiToQString(objs[0].Descr);
}

bool PaintBoxWidget::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString text = ToolTipAt(help->pos().x(), help->pos().y());
        // The readout box over a label names the row in full already.
        if (text.isEmpty() || readout_.Shown)
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        return true;
    }
    return QWidget::event(event);
}

void PaintBoxWidget::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (OnMouseDown) OnMouseDown(p.x(), p.y());
}

void PaintBoxWidget::keyPressEvent(QKeyEvent* event) {
    if (OnKey && OnKey(event->key(), event->modifiers()))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

void PaintBoxWidget::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void PaintBoxWidget::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

QRect PaintBoxWidget::FocusRowRect() const {
    if (FocusRow < 0 || FocusRow >= ws_.HistObjs.Count()) return {};
    const THistObj& o = ws_.HistObjs[FocusRow];
    const int top = ws_.RowTop(FocusRow);
    if (top < 0) return {};
    return QRect(1, top + 1, width() - 2, std::max(o.Height - 1, 1)).intersected(rect());
}

// While the chart has the keyboard: a dotted frame round the box and a
// solid one in the selection colour round the row the keys work on. Drawn
// over the picture, so exports and prints never show them.
void PaintBoxWidget::DrawFocus(QPainter& p) const {
    if (!hasFocus()) return;
    p.setBrush(Qt::NoBrush);
    QPen outer(palette().color(QPalette::WindowText), 1, Qt::DotLine);
    p.setPen(outer);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const QRect row = FocusRowRect();
    if (row.isEmpty()) return;
    QPen frame(palette().color(QPalette::Highlight), 2);
    frame.setJoinStyle(Qt::MiterJoin);
    p.setPen(frame);
    p.drawRect(row.adjusted(1, 1, -1, -1));
}

void PaintBoxWidget::mouseMoveEvent(QMouseEvent* event) {
    MoveReadout(event->position().toPoint());
}

void PaintBoxWidget::leaveEvent(QEvent*) {
    MoveReadout(std::nullopt);
}

void PaintBoxWidget::MoveReadout(std::optional<QPoint> mouse) {
    const QRegion before = ReadoutRegion();
    mouse_ = mouse;
    readout_ = mouse && ReadoutAt ? ReadoutAt(mouse->x(), mouse->y()) : Readout{};
    const QRegion changed = before | ReadoutRegion();
    if (changed.isEmpty()) return;
    readoutDirty_ |= changed;
    update(changed);
}

QRect PaintBoxWidget::ReadoutBoxRect() const {
    if (!readout_.Shown || !mouse_) return {};
    const QFontMetrics fm(font());
    int w = 0;
    const QStringList lines = ReadoutTexts(readout_);
    for (const QString& l : lines) w = std::max(w, fm.horizontalAdvance(l));
    const QSize size(w + 2 * kBoxPadding,
                     static_cast<int>(lines.size()) * fm.height() + 2 * kBoxPadding);
    // Beside the mouse, on the other side where the box would leave the chart.
    int x = mouse_->x() + kBoxOffset;
    if (x + size.width() > width()) x = mouse_->x() - kBoxOffset - size.width();
    int y = mouse_->y() + kBoxOffset;
    if (y + size.height() > height()) y = height() - size.height();
    return QRect(QPoint(std::max(x, 0), std::max(y, 0)), size);
}

QRegion PaintBoxWidget::ReadoutRegion() const {
    if (!readout_.Shown) return {};
    // The box's frame is drawn on its right and bottom edge too; X is -1
    // where there is no cursor line (over the labels).
    const QRegion box(ReadoutBoxRect().adjusted(0, 0, 1, 1));
    return readout_.X < 0 ? box : QRegion(readout_.X, 0, 1, height()) | box;
}

void PaintBoxWidget::DrawReadout(QPainter& p) const {
    if (!readout_.Shown) return;
    p.setPen(kCursorColor);
    if (readout_.X >= 0) p.drawLine(readout_.X, 0, readout_.X, height() - 1);
    const QRect box = ReadoutBoxRect();
    p.setPen(kBoxBorder);
    p.setBrush(kBoxFill);
    p.drawRect(box);
    p.setPen(Qt::black);
    p.setFont(font());
    const QFontMetrics fm(font());
    int y = box.top() + kBoxPadding;
    for (const QString& l : ReadoutTexts(readout_)) {
        p.drawText(QRect(box.left() + kBoxPadding, y, box.width() - kBoxPadding, fm.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, l);
        y += fm.height();
    }
}

}  // namespace chartlog
