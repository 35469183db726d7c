// A view object made from a project object the way the "Objekte" page adds
// it to a view: range, draw type, colour and scale from kind, data class and
// value class.
#pragma once

#include "model/Records.h"
#include "model/ViewComposition.h"
#include "platform/Color.h"

namespace chartlog::gen {

constexpr TColor kRed = kRuleRed;
constexpr TColor kGreen = kRuleGreen;
constexpr TColor kGrey = kRuleGrey;
constexpr TColor kYellow = kRuleYellow;

THistObj ViewObjectOf(const TObj& t);

}  // namespace chartlog::gen
