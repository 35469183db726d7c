#include "platform/qt/Fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <mutex>

#include "platform/Ansi.h"

namespace chartlog {

void RegisterFallbackFonts() {
    static std::once_flag once;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    std::call_once(once, [] {
        if (QFontDatabase::hasFamily(QStringLiteral("Tahoma"))) return;
        // Only the regular face: the bold face installed beside it draws
        // strokes of regular weight at the chart's small sizes, only wider.
        // Without it, bold text is emboldened from the regular outlines and
        // looks bold as on the classic screen.
        const QString regular = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
        if (QFile::exists(regular)) QFontDatabase::addApplicationFont(regular);
    });
}

QFont ToQFont(const TFont& font) {
    RegisterFallbackFonts();
    QFont f(QString::fromStdString(AnsiToUtf8(font.Name)));
    // Points to pixels as the classic screen has it, rounded (MulDiv).
    const int pixels = (font.Size * 96 + 36) / 72;
    f.setPixelSize(pixels > 0 ? pixels : 1);
    f.setBold(font.Style & fsBold);
    f.setItalic(font.Style & fsItalic);
    f.setUnderline(font.Style & fsUnderline);
    f.setStrikeOut(font.Style & fsStrikeOut);
    return f;
}

}  // namespace chartlog
