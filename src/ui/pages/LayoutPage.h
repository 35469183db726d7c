// The "Darstellung" tab page of the main window: the fonts of the row
// labels and of the value scales, each with a button that opens the font
// dialog and labels that show the choice.
#pragma once

#include "ui/pages/Page.h"

class QLabel;
class QToolButton;

namespace chartlog {

class LayoutPage : public Page {
public:
    LayoutPage(WindowContext& ctx, QWidget* parent = nullptr);

    // The labels show "..." until a view with fonts is read or a font is
    // chosen; from then on they mirror the workspace's fonts.
    void Refill() override;
    // A view file's font lines were read (the view read's FontsChanged hook).
    void FontsChanged();

    void FontDesBtClick();
    void FontSkalaBtClick();

private:
    void ShowFonts();

    QToolButton* fontDesBt_ = nullptr;
    QLabel* fontNameDesLb_ = nullptr;
    QLabel* fontSizeDesLb_ = nullptr;
    QToolButton* fontSkalaBt_ = nullptr;
    QLabel* fontNameSkalaLb_ = nullptr;
    bool fontsKnown_ = false;
};

}  // namespace chartlog
