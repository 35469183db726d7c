// The chosen period and the hour zoom, and the rules that turn them into the
// moments at the left and right edge of the chart at every paint.
#pragma once

#include "platform/DateTime.h"

namespace chartlog {

struct Workspace;

// Hours shown by hour zoom 1..5: 24, 12, 4, 2, 1 (0 for anything else).
int HoursShown(int hourZoom);

// The period the chart opens on: yesterday and today.
void SetInitialPeriod(Workspace& ws, TDateTime today);

// Day view: drops the time of day of PeriodStart, keeps PeriodEnd not before
// it, sets ViewStart/ViewEnd. Returns the number of days shown minus 1.
int ApplyDayViewRule(Workspace& ws);

// Hour view, first part: brings an HourOffset that a step pushed out of
// range back by a day (24 itself stays for the step rules).
void NormaliseHourOffset(Workspace& ws);
// Hour view, second part: consumes the last one-hour step (moving the period
// over midnight) and sets ViewStart/ViewEnd. HourStep stays as it is.
void ApplyHourStepRules(Workspace& ws);
// Both parts.
void ApplyHourViewRule(Workspace& ws);

}  // namespace chartlog
