// The paint box of the chart page: paints the whole chart from the working
// state at every paint event, into an image of its size that is then shown.
// While the mouse is over the time area, a cursor line and a readout box
// are drawn over that image; moving the mouse repaints only those.
#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <optional>

#include "chart/PaintBox.h"
#include "chart/Readout.h"

namespace chartlog {

struct Workspace;
class ValueIndex;

class PaintBoxWidget : public QWidget {
    Q_OBJECT

public:
    PaintBoxWidget(Workspace& ws, QWidget* parent = nullptr);

    PaintBox Box() const { return {width(), height()}; }
    // The last painted picture of the chart (without the readout).
    const QImage& Image() const { return image_; }
    // How often the chart itself has been drawn.
    int ChartPaints() const { return chartPaints_; }

    // What the readout shows now (Shown false when there is none).
    const Readout& CurrentReadout() const { return readout_; }
    // Where the readout box is drawn; empty when there is none.
    QRect ReadoutBoxRect() const;

    // A mouse button went down at (x, y); every button acts alike.
    std::function<void(int x, int y)> OnMouseDown;
    // A paint has finished (the horizontal bar's thumb goes back).
    std::function<void()> OnPainted;
    // The readout for the mouse at (x, y); without it there is none.
    std::function<Readout(int x, int y)> ReadoutAt;
    // A key pressed while the box has the focus; true when it was used.
    std::function<bool(int key, Qt::KeyboardModifiers modifiers)> OnKey;
    // The table's per-object index the paint reads the previous period
    // through (the page's, shared with the readout); null: built per paint.
    ValueIndex* Index = nullptr;

    // The row the keyboard works on (index of a view object with a row of
    // its own), -1 for none; drawn framed while the box has the focus.
    int FocusRow = -1;
    // Where the focus frame of the row is drawn; empty when it is not.
    QRect FocusRowRect() const;

    // The tooltip at (x, y): over a row's label, its whole description
    // (a long one is drawn shortened); else empty.
    QString ToolTipAt(int x, int y) const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Takes the readout for the mouse position (or none) and asks for a
    // paint of what it covered and covers now.
    void MoveReadout(std::optional<QPoint> mouse);
    QRegion ReadoutRegion() const;
    void DrawReadout(QPainter& p) const;
    void DrawFocus(QPainter& p) const;

    Workspace& ws_;
    QImage image_;
    int chartPaints_ = 0;
    std::optional<QPoint> mouse_;
    Readout readout_;
    // What readout moves asked to be painted since the last paint: a paint
    // inside it needs only the kept image and the readout.
    QRegion readoutDirty_;
};

}  // namespace chartlog
