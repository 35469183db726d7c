// The paint box of the chart page: paints the whole chart from the working
// state at every paint event, into an image of its size that is then shown.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

#include "chart/PaintBox.h"

namespace chartlog {

struct Workspace;

class PaintBoxWidget : public QWidget {
    Q_OBJECT

public:
    PaintBoxWidget(Workspace& ws, QWidget* parent = nullptr);

    PaintBox Box() const { return {width(), height()}; }
    // The last painted picture.
    const QImage& Image() const { return image_; }

    // A mouse button went down at (x, y); every button acts alike.
    std::function<void(int x, int y)> OnMouseDown;
    // A paint has finished (the horizontal bar's thumb goes back).
    std::function<void()> OnPainted;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    Workspace& ws_;
    QImage image_;
};

}  // namespace chartlog
