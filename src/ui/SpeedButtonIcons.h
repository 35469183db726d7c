// The pictures of the pages' speed buttons, drawn here so the program needs
// no image files: an opened folder for choosing a file, a letter for
// choosing a font. Needs a QGuiApplication.
#pragma once

#include <QIcon>

namespace chartlog {

QIcon OpenFileIcon();
QIcon FontIcon();

}  // namespace chartlog
