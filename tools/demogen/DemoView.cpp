/*
 * Builds the demo's view from a fixed list of rows, each naming a project object in upper-case
 * UTF-8 and carrying an optional tweak. For each row, the name is converted with Utf8ToAnsi and
 * looked up among the objects. ViewObjectOf makes the rule-derived view object, and the row's Tune
 * then adjusts it. The rows' order is the order of the view. A name that matches no object throws
 * std::logic_error, so a renamed object stops the generator instead of silently dropping a row.
 */
#include <functional>
#include <stdexcept>

#include "demogen/Demo.h"
#include "demogen/ViewRules.h"
#include "platform/Ansi.h"

namespace chartlog::gen {

namespace {

// State colours: zu green, gekippt yellow, offen red.
const char* kWindowColors = "32768;65535;255;";

// One row of the view. Tune runs after the rules, so whatever it sets overrides them; a null Tune
// keeps the rule defaults as they are.
struct Row {
    const char* Name;  // UTF-8
    std::function<void(THistObj&)> Tune;
};

}  // namespace

std::vector<THistObj> DemoViewObjects(const std::vector<TObj>& objects) {
    // height(h) makes a Tune that sets only the row height, so height(100) leaves every other
    // rule-derived setting untouched.
    auto height = [](int h) { return [h](THistObj& o) { o.Height = h; }; };
    const std::vector<Row> rows = {
        {"AUßENTEMPERATUR", height(100)},
        {"THERMOSTAT WOHNZIMMER", height(100)},
        // Drawn into the set point's row, on the same scale.
        {"THERMOSTAT WOHNZIMMER.ISTWERT", [](THistObj& o) { o.MainObj = "THERMOSTAT WOHNZIMMER"; }},
        {"VENTIL WOHNZIMMER", height(50)},
        {"FENSTER WOHNZIMMER", [](THistObj& o) { o.Colors = kWindowColors; }},
        {"ROLLLADEN WOHNZIMMER",
         [](THistObj& o) {
             o.DrawType = DrawStyle::BlockAbove;
             o.Color = kGrey;
             o.Height = 40;
             o.SkalaUnit = 50;
         }},
        {"THERMOSTAT BAD", height(80)},
        {"THERMOSTAT BAD.ISTWERT",
         [](THistObj& o) {
             o.Height = 80;
             o.PenWidth = 1;
         }},
        {"THERMOSTAT BAD.LUFTFEUCHTE",
         [](THistObj& o) {
             o.Height = 80;
             o.Color = RGB(0, 128, 192);
             o.SkalaUnit = 25;
         }},
        // No draw type: reading the view derives it from the data class.
        {"VENTIL BAD",
         [](THistObj& o) {
             o.DrawType = DrawStyle::Blank;
             o.Height = 50;
         }},
        {"FENSTER BAD",
         [](THistObj& o) {
             o.DrawType = DrawStyle::Blank;
             o.Colors = kWindowColors;
         }},
        {"LÜFTUNG STUFE", [](THistObj& o) { o.Height = 30; }},
        {"THERMOSTAT KINDERZIMMER.ISTWERT",
         [](THistObj& o) {
             // Fixes the range to 10..30 in place of whatever the rules derived, so the scale no
             // longer follows the object's own limits.
             o.Height = 80;
             o.CurMinVal = 10;
             o.CurMaxVal = 30;
             o.SkalaUnit = 5;
         }},
        {"VENTIL KINDERZIMMER", height(50)},
        {"FENSTER KINDERZIMMER",
         [](THistObj& o) {
             o.DrawType = DrawStyle::Fallback;
             o.Colors = kWindowColors;
         }},
        {"HEIZUNG VORLAUF",
         [](THistObj& o) {
             o.Height = 80;
             o.CurMinVal = 20;
             o.CurMaxVal = 80;
             o.Color = RGB(192, 0, 0);
             o.PenWidth = 1;
         }},
        {"BRENNER", [](THistObj& o) { o.Color = RGB(255, 128, 0); }},
        {"ZIRKULATIONSPUMPE", [](THistObj& o) { o.Color = RGB(0, 128, 255); }},
        {"STROMZÄHLER LEISTUNG",
         [](THistObj& o) {
             o.Height = 80;
             // Only the maximum is fixed here; the minimum stays as ViewObjectOf derived it.
             o.CurMaxVal = 4000;
             o.SkalaUnit = 1000;
             o.PenWidth = 1;
         }},
        {"REGENMENGE",
         [](THistObj& o) {
             // Rain is drawn as blocks below, with the range fixed to 0..5 by the maximum set
             // here.
             o.DrawType = DrawStyle::BlockBelow;
             o.Height = 40;
             o.CurMaxVal = 5;
             o.SkalaUnit = 1;
             o.Color = RGB(0, 64, 255);
         }},
        {"LICHT FLUR", nullptr},
        {"BEWEGUNGSMELDER FLUR", [](THistObj& o) { o.Color = RGB(255, 0, 255); }},
        {"LICHT KÜCHE", nullptr},
        {"TÜRKLINGEL", [](THistObj& o) { o.Color = kRed; }},
        {"TÜR TERRASSE", [](THistObj& o) { o.Color = RGB(0, 160, 0); }},
        {"FENSTER SCHLAFZIMMER",
         [](THistObj& o) {
             o.DrawType = DrawStyle::Fallback;
             o.Colors = kWindowColors;
         }},
        {"ROLLLADEN SCHLAFZIMMER",
         [](THistObj& o) {
             o.DrawType = DrawStyle::Blank;
             o.Color = kGrey;
             o.Height = 40;
             o.SkalaUnit = 50;
         }},
        {"BETRIEBSART HEIZUNG", [](THistObj& o) { o.Colors = "8421504;65280;65535;16776960;"; }},
        {"ANWESENHEIT", [](THistObj& o) { o.Color = RGB(128, 255, 128); }},
    };

    // One view object per row, in row order, whatever order the objects arrive in.
    std::vector<THistObj> view;
    for (const auto& row : rows) {
        const std::string name = Utf8ToAnsi(row.Name);
        const TObj* found = nullptr;
        // The loop does not stop at the first hit, so when two objects share a name the later one
        // is used.
        for (const auto& t : objects)
            if (t.Name == name) found = &t;
        if (found == nullptr)
            throw std::logic_error("demo view names an unknown object: " + std::string(row.Name));
        // The rules go first and the row's tweak second; swapping the two would let the rules
        // overwrite the tweak.
        THistObj h = ViewObjectOf(*found);
        if (row.Tune) row.Tune(h);
        view.push_back(h);
    }
    return view;
}

}  // namespace chartlog::gen
