// A panel filled with one of the files' colours that the user can click (or
// press Space or Enter on) to choose another.
#pragma once

#include <QFrame>

#include "platform/Color.h"

namespace chartlog {

class ColorPanel : public QFrame {
    Q_OBJECT

public:
    explicit ColorPanel(QWidget* parent = nullptr);

    // The colour as the files hold it (system colours stay what they are).
    TColor Color() const { return color_; }
    void SetColor(TColor color);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TColor color_ = 0;
};

}  // namespace chartlog
