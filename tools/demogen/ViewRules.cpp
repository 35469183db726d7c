#include "demogen/ViewRules.h"

namespace chartlog::gen {

namespace {

constexpr int kSkalaFontSize = 8;

}  // namespace

THistObj ViewObjectOf(const TObj& t) {
    THistObj h(t.Name);
    h.Descr = t.Descr;
    h.Kind = t.Kind;
    h.TypeText = t.TypeText;
    h.Decimals = t.Decimals;
    h.ValueClass = t.ValueClass;
    h.DataClass = t.DataClass;
    h.MinVal = t.MinVal;
    h.MaxVal = t.MaxVal;
    h.States = t.States;
    h.Allv = t.Allv;
    h.Bi = t.Bi;
    h.CurMinVal = t.MinVal;
    h.CurMaxVal = t.Kind == 'U' ? t.MaxVal - 1 : t.MaxVal;
    if (h.Kind == 'N') {
        h.DrawType = 'l';
        h.Height = 120;
        h.SkalaFontSize = kSkalaFontSize;
        if (h.ValueClass == 53 || h.CurMaxVal - h.CurMinVal > 50) {
            h.SkalaUnit = 10;
        } else {
            h.SkalaUnit = 5;
            if (h.ValueClass == 51) h.Color = kRed;
        }
        if (h.DataClass == 1200) {
            h.DrawType = 'u';
            h.Color = kGreen;
        }
    }
    if (h.Kind == 'U') {
        if (h.DataClass == 1300) {
            h.DrawType = 'o';
            h.ShowOption = 1;
            h.Color = kGrey;
        } else {
            h.DrawType = 'b';
            h.Color = kYellow;
        }
    }
    if (h.DataClass == 10010 && h.TypeText != "VAR") {
        h.DrawType = 'r';
        h.SkalaUnit = 5;
        h.Color = kGrey;
    }
    if (h.ValueClass == 180) {
        h.DrawType = 'r';
        h.SkalaUnit = 5;
        h.Color = kRed;
    }
    return h;
}

}  // namespace chartlog::gen
