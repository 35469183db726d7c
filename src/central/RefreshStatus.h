// What the status panel (MsgPn) says once a refresh from the central unit
// has ended: a failure in German with its cause, an overwrite that kept the
// replaced file, or nothing, so that a success clears what an earlier
// failure left there.
#pragma once

#include <optional>
#include <string>

#include "central/CentralRefresh.h"

namespace chartlog {

// The panel's new text (UTF-8; empty: clear it), or none when the panel is
// to stay as it is (a failed delete wrote its own text there, or the
// refresh did not run because another one does).
std::optional<std::string> RefreshStatusText(const RefreshReport& report, int mode);

}  // namespace chartlog
