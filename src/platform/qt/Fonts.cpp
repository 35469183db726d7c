#include "platform/qt/Fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <mutex>

#include "platform/Ansi.h"

namespace chartlog {

namespace {

// The stand-in Tahoma's bold face draws strokes of regular weight at the
// chart's small sizes, only wider.
bool thinBoldTahoma = false;

}  // namespace

void RegisterFallbackFonts() {
    static std::once_flag once;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    std::call_once(once, [] {
        if (QFontDatabase::hasFamily(QStringLiteral("Tahoma"))) return;
        static const char* const kFiles[] = {
            "/usr/share/wine/fonts/tahoma.ttf",
            "/usr/share/wine/fonts/tahomabd.ttf",
        };
        for (const char* path : kFiles)
            if (QFile::exists(QString::fromLatin1(path)) &&
                QFontDatabase::addApplicationFont(QString::fromLatin1(path)) >= 0)
                thinBoldTahoma = true;
    });
}

bool NeedsOverstrike(const TFont& font) {
    RegisterFallbackFonts();
    return thinBoldTahoma && (font.Style & fsBold) && AnsiSameText(font.Name, "Tahoma");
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
