// A view object made from a project object the way the "Objekte" page adds
// it to a view: range, draw type, colour and scale from kind, data class and
// value class.
#pragma once

#include "model/Records.h"
#include "platform/Color.h"

namespace chartlog::gen {

constexpr TColor kRed = 255;
constexpr TColor kGreen = 65280;
constexpr TColor kGrey = 8421504;
constexpr TColor kYellow = 65535;

THistObj ViewObjectOf(const TObj& t);

}  // namespace chartlog::gen
