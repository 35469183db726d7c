// What the program needs of a font: face, point size, style bits, colour.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Color.h"

namespace chartlog {

enum FontStyleBits : std::uint8_t {
    fsBold = 1,
    fsItalic = 2,
    fsUnderline = 4,
    fsStrikeOut = 8,
};

struct TFont {
    std::string Name = "Tahoma";  // Windows-1252 bytes
    int Size = 8;                 // points
    std::uint8_t Style = 0;       // FontStyleBits
    TColor Color = clWindowText;

    bool operator==(const TFont&) const = default;
};

}  // namespace chartlog
