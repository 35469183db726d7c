// Date-times of the working state (days since 30.12.1899) as Qt dates.
#pragma once

#include <QDate>
#include <cmath>

#include "platform/DateTime.h"

namespace chartlog {

inline QDate ToQDate(TDateTime t) {
    return QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(t)));
}

inline TDateTime FromQDate(const QDate& d) {
    return static_cast<TDateTime>(QDate(1899, 12, 30).daysTo(d));
}

}  // namespace chartlog
