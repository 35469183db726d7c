// The records everything shares: a project object, a view object (one chart
// row with its display settings) and a history entry. Texts are
// Windows-1252 bytes as they stand in the files.
//
// Short names kept from the control program's files and the first version:
//   T...           a record: TObj project object, THistObj view object (a
//                  chart row), THistEntry history entry
//   Hist...        the history (file, table); HistObj a view object
//   SPG, HST, HSV  project, history and view file
//   Allv           pulse time, in units of Workspace::AllvUnitSecs (10 s):
//                  a pulse object shows each switching on for that long
//   Bi             flag bits; bit 0: every entry counts, also one that
//                  repeats the value (with Allv: a pulse object)
//   Skala...       the value scale left of a numeric row: SkalaUnit its
//                  step, SkalaFont and SkalaFontSize its labels
//   Des...         the row labels: Descr the text, DesFont the font
//   CurMin/MaxVal  the value range a row shows (MinVal/MaxVal: the object's)
//   MainObj        the view object in whose row an object is drawn
//   ...Ed          text of an edit box on the "Dateien" page
//   Cent...        the central unit
#pragma once

#include <cstdint>
#include <string>

#include "platform/Color.h"
#include "platform/DateTime.h"

namespace chartlog {

// Kind of an object, its letter as the project file ("OK=") and the view
// file ("A=") hold it. Any other letter is kept as read (files come back
// byte for byte); the chart draws such an object as a state object.
enum class ObjKind : char {
    Blank = ' ',
    Numeric = 'N',  // a measured value
    State = 'U',    // a state number 0, 1, 2, ...: two-state when MaxVal <= 2
    // Dropped by the project reader.
    SystemVariable = 'B',
    Message = 'M',
    Scene = 'S',
};

// How a view object's values are drawn, its letter as the view file holds
// it ("SF="). Any other letter is kept as read and drawn as Blank is.
enum class DrawStyle : char {
    Blank = ' ',       // "Balken normal": state bars; numeric objects none
    Linear = 'l',      // "Linear": a straight line from change to change
    ValueLine = 'r',   // "Wertlinie": a step line
    BlockBelow = 'u',  // "Wertblock unten": a block from 0 up to the value
    BlockAbove = 'o',  // "Wertblock oben": a block hanging from the row top
    Bars = 'b',        // state bars, set for state objects when taken in
    Fallback = 'x',    // state bars, set by the view reader when no rule fits
};

// The letter a file holds for a code.
constexpr char Letter(ObjKind k) {
    return static_cast<char>(k);
}
constexpr char Letter(DrawStyle d) {
    return static_cast<char>(d);
}

// One object of the project file.
struct TObj {
    explicit TObj(std::string name) : Name(std::move(name)) {}

    std::string Name;
    std::string Descr;
    std::string TypeText;
    std::string States;  // state texts, each followed by ";"
    ObjKind Kind = ObjKind::Blank;
    std::int32_t DataClass = 0;
    std::int32_t Decimals = 0;
    std::int32_t ValueClass = 0;
    std::int32_t Number = 0;
    std::int32_t Allv = 0;
    std::int32_t Bi = 0;
    double MinVal = 0.0;
    double MaxVal = 100.0;
    bool HistEnabled = false;
};

// The no-value marker of the value drawing: no entry of an object drawn yet
// in this repaint. A history entry may hold it too.
constexpr double kNoValue = -999999.0;

// One row of the current view.
struct THistObj {
    explicit THistObj(std::string name) : Name(std::move(name)) {}

    std::string Name;
    std::string Descr;
    std::string TypeText;
    std::string MainObj;  // view object whose row this one is drawn in
    std::string States;
    std::string Colors;  // one decimal colour per state, each followed by ";"
    ObjKind Kind = ObjKind::Blank;
    DrawStyle DrawType = DrawStyle::Blank;
    std::int32_t DataClass = 0;
    std::int32_t Decimals = 0;
    std::int32_t ValueClass = 0;
    std::int32_t Allv = 0;
    std::int32_t Bi = 0;
    double MinVal = 0.0;
    double MaxVal = 100.0;
    double CurMinVal = 0.0;
    double CurMaxVal = 0.0;
    double SkalaUnit = 0.0;
    TColor Color = 0xFF0000;
    std::int32_t Height = 20;
    std::int32_t PenWidth = 2;
    std::int32_t SkalaFontSize = 8;
    std::int32_t ShowOption = 0;
};

// One history line in memory.
struct THistEntry {
    TDateTime Time;
    std::int32_t ObjIdx;
    double Value;
};

}  // namespace chartlog
