// The program's fonts in Qt: a TFont as a QFont at the classic 96 pixels
// per inch, and the Tahoma that Debian's fonts-wine installs where
// fontconfig does not look, registered when the system has no Tahoma.
#pragma once

#include <QFont>

#include "platform/Font.h"

namespace chartlog {

// Registers the fallback faces once; needs a QGuiApplication.
void RegisterFallbackFonts();

// Whether bold text in this font is to be struck twice, one pixel apart, to
// look bold on a raster: the stand-in Tahoma's bold face is too thin for it.
// Vector output keeps the face as it is, so its text stays text.
bool NeedsOverstrike(const TFont& font);

// Face, style and a pixel size of points * 96 / 72 (8 points: 11 pixels).
QFont ToQFont(const TFont& font);

}  // namespace chartlog
