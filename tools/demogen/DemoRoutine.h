// The daily routine of the demo's family: set points, windows, lights,
// shutters, ventilation, the door bell and a week away, as planned changes.
#pragma once

#include <vector>

#include "demogen/DemoSeries.h"
#include "demogen/Random.h"

namespace chartlog::gen::demo {

struct DayPlan {
    Seconds DayWall;             // the day's midnight, wall-clock time
    int DayIndex;                // days since the first simulated day
    int HolidayFrom, HolidayTo;  // days away from home: [from, to)
    int HeatingFrom;             // first day of the heating season
};

// Appends the planned changes of one day to `events`.
void PlanRoutineDay(const DayPlan& day, Random& rnd, std::vector<Event>& events);

// Hours of the day the house uses electricity in a big way.
struct Load {
    double From, To, Watt;
};
std::vector<Load> PlanLoads(Seconds dayWall, bool present, Random& rnd);

}  // namespace chartlog::gen::demo
