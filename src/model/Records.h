// The records everything shares: a project object, a view object (one chart
// row with its display settings and drawing state) and a history entry.
// Texts are Windows-1252 bytes as they stand in the files.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Color.h"
#include "platform/DateTime.h"

namespace chartlog {

// One object of the project file.
struct TObj {
    explicit TObj(std::string name) : Name(std::move(name)) {}

    std::string Name;
    std::string Descr;
    std::string TypeText;
    std::string States;  // state texts, each followed by ";"
    char Kind = ' ';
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

// The no-value marker in THistObj::LastValue: nothing drawn yet this repaint.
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
    char Kind = ' ';
    char DrawType = ' ';
    std::int32_t DataClass = 0;
    std::int32_t Decimals = 0;
    std::int32_t ValueClass = 0;
    std::int32_t Allv = 0;
    std::int32_t Bi = 0;
    double LastValue = -1.0;  // drawing state
    double MinVal = 0.0;
    double MaxVal = 100.0;
    double CurMinVal = 0.0;
    double CurMaxVal = 0.0;
    double SkalaUnit = 0.0;
    TColor Color = 0xFF0000;
    std::int32_t Height = 20;
    std::int32_t PenWidth = 2;
    std::int32_t RowTop = -1;  // drawing state
    std::int32_t SkalaFontSize = 8;
    std::int32_t SkalaLabelWidth = 0;  // drawing state
    std::int32_t ShowOption = 0;
    TDateTime LastTime = 0;  // drawing state
};

// One history line in memory.
struct THistEntry {
    TDateTime Time;
    std::int32_t ObjIdx;
    double Value;
};

}  // namespace chartlog
