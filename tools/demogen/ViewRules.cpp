#include "demogen/ViewRules.h"

#include "model/ViewComposition.h"

namespace chartlog::gen {

namespace {

constexpr int kSkalaFontSize = 8;
// No show option chosen: the rules alone decide.
constexpr int kNoShowOption = -1;

}  // namespace

THistObj ViewObjectOf(const TObj& t) {
    return *NewHistObj(t, kSkalaFontSize, kNoShowOption);
}

}  // namespace chartlog::gen
