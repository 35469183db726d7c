// The moment field of a history line: a "/" may join its date and time.
#pragma once

#include <cstddef>

#include "platform/FormatSettings.h"

namespace chartlog {

// Turns every "/" that joins the date and the time into a blank, in place.
// Where the user's dates are written with "/" themselves (9/14/2026), only
// a "/" that a time follows (one or two digits and the time separator)
// joins; the others belong to the date.
void BlankDateTimeJoins(char* text, std::size_t size, const FormatSettings& fs);

}  // namespace chartlog
