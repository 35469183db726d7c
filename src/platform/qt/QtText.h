// Texts at the widget boundary: Windows-1252 bytes from the files and UTF-8
// messages as QString, and widget texts back as Windows-1252.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace chartlog {

QString AnsiToQString(std::string_view ansi);
// Characters without a Windows-1252 form become "?".
std::string QStringToAnsi(const QString& text);
QString Utf8ToQString(std::string_view utf8);

}  // namespace chartlog
