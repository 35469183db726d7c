// For the statistics tests: the statistics of a row worked out the plain
// way, from the whole table, for tables whose clock went back at most once
// (the generated histories and the demo cross one autumn change).
#pragma once

#include "chart/RowStatistics.h"
#include "model/Workspace.h"

namespace chartlog::test {

// Every object's value as a list of pieces of time over the whole table,
// clipped to the period; no index, no search, no running state.
RowStatistics ReferenceRowStatistics(const Workspace& ws, const ShowObjects& objs,
                                     const StatsPeriod& period);

// Compares every number and state; `what` names the case in a failure.
void ExpectSameStatistics(const RowStatistics& actual, const RowStatistics& expected,
                          const std::string& what);

}  // namespace chartlog::test
