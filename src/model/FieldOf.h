// Field n (from 1) of a text split at one separator byte. Missing fields are
// empty; no quoting, no escaping.
#pragma once

#include <string_view>

namespace chartlog {

std::string_view FieldOf(std::string_view text, int n, char separator);

}  // namespace chartlog
