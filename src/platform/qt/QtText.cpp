/*
 * Converts between single-byte file text, UTF-8 and QString by way of UTF-16; lengths are passed
 * explicitly, so embedded NUL characters are kept.
 */
#include "platform/qt/QtText.h"

#include "platform/Ansi.h"

namespace chartlog {

QString AnsiToQString(std::string_view ansi) {
    const std::u16string u = AnsiToUtf16(ansi);
    return QString::fromUtf16(u.data(), static_cast<qsizetype>(u.size()));
}

std::string QStringToAnsi(const QString& text) {
    return Utf16ToAnsi(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                           static_cast<size_t>(text.size())));
}

QString Utf8ToQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace chartlog
