#include "platform/qt/QtColors.h"

#include <QGuiApplication>
#include <QPalette>

namespace chartlog {

namespace {

// The classic system colour indexes and the palette roles that stand for
// them.
QPalette::ColorRole RoleOf(int index, bool& known) {
    known = true;
    switch (index) {
        case 5:
            return QPalette::Base;  // window background
        case 6:
            return QPalette::Shadow;  // window frame
        case 8:
            return QPalette::WindowText;  // window text
        case 4:
            return QPalette::Window;  // menu
        case 7:
            return QPalette::WindowText;  // menu text
        case 13:
            return QPalette::Highlight;
        case 14:
            return QPalette::HighlightedText;
        case 15:
            return QPalette::Button;  // button face
        case 16:
            return QPalette::Dark;  // button shadow
        case 17:
            return QPalette::PlaceholderText;  // gray text
        case 18:
            return QPalette::ButtonText;
        case 20:
            return QPalette::Light;  // button highlight
        case 21:
            return QPalette::Shadow;  // dark shadow
        case 22:
            return QPalette::Midlight;  // light
        case 23:
            return QPalette::ToolTipText;
        case 24:
            return QPalette::ToolTipBase;
        case 26:
            return QPalette::Link;  // hot light
        default:
            known = false;
            return QPalette::WindowText;
    }
}

}  // namespace

QColor ToQColor(TColor color) {
    if (!IsSystemColor(color)) return QColor(RedOf(color), GreenOf(color), BlueOf(color));
    // Both 0x80000000 | index and 0xFF000000 | index name system colours.
    const int index = color & 0xFF;
    bool known = false;
    const QPalette::ColorRole role = RoleOf(index, known);
    if (!known) return QColor(Qt::black);
    const QPalette palette = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                 ? QGuiApplication::palette()
                                 : QPalette(Qt::lightGray);
    return palette.color(QPalette::Active, role);
}

}  // namespace chartlog
