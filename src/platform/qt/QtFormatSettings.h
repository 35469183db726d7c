// The user's conventions read from a Qt locale; the neutral "C" locale
// gives German ones, as the interface is German.
#pragma once

#include <QLocale>

#include "platform/FormatSettings.h"

namespace chartlog {

FormatSettings FormatSettingsFromLocale(const QLocale& locale);

}  // namespace chartlog
