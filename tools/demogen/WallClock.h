// The local wall clock of the installations written here: Central European
// time with its summer time (from the last Sunday of March to the last Sunday
// of October, changing at 01:00 UTC). Generators run on a steady clock of
// seconds and write wall-clock times, so the hour after the autumn change
// repeats in the files as it does in a real control program's log.
#pragma once

#include <cstdint>
#include <string>

#include "platform/DateTime.h"

namespace chartlog::gen {

// Seconds of the steady clock: UTC seconds since 30.12.1899 00:00.
using Seconds = std::int64_t;

bool IsSummerTime(Seconds utc);
// Whole seconds of wall-clock time since 30.12.1899 00:00.
Seconds UtcToWall(Seconds utc);
// The earlier moment of a repeated hour; a time in the skipped spring hour
// maps to the moment one hour before it, so the result never lies later.
Seconds WallToUtc(Seconds wall);

TDateTime WallToDateTime(Seconds wall);
// Whole seconds, cut toward the past (a generated file never runs ahead).
Seconds DateTimeToWall(TDateTime t);

// Appends "dd.mm.yyyy hh:nn:ss" (German conventions) to `out`.
void AppendWallText(std::string& out, Seconds wall);

}  // namespace chartlog::gen
