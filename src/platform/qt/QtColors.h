// The files' colours (0x00BBGGRR, or a system colour with the high bit set)
// as Qt colours; system colours come from the application's palette.
#pragma once

#include <QColor>

#include "platform/Color.h"

namespace chartlog {

QColor ToQColor(TColor color);

}  // namespace chartlog
