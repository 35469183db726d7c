// The period chosen in the period dialog becomes the chart's period: a
// reversed choice is turned round, one longer than 120 days is cut.
#pragma once

#include "platform/DateTime.h"

namespace chartlog {

struct Workspace;
class Prompter;

constexpr int kMaxPeriodDays = 120;

// Sets PeriodStart and PeriodEnd from the dialog's dates; HourZoom and
// HourOffset stay. Tells the user when the period was cut.
void TakeChosenPeriod(Workspace& ws, TDateTime from, TDateTime to, Prompter& prompter);

}  // namespace chartlog
