// Colours as the files store them: 0x00BBGGRR for a plain colour, negative
// for a system colour (0xFF000000 | index), the platform's convention.
#pragma once

#include <cstdint>

namespace chartlog {

using TColor = std::int32_t;

constexpr TColor RGB(int r, int g, int b) {
    return r | (g << 8) | (b << 16);
}

constexpr TColor clBlack = RGB(0, 0, 0);
constexpr TColor clWhite = RGB(255, 255, 255);
constexpr TColor clSilver = RGB(192, 192, 192);
constexpr TColor clGray = RGB(128, 128, 128);
constexpr TColor clBlue = RGB(0, 0, 255);
constexpr TColor clRed = RGB(255, 0, 0);
constexpr TColor clGreen = RGB(0, 128, 0);
// System colours: the text colour of windows is the usual font colour.
constexpr TColor clWindowText = static_cast<TColor>(0xFF000008);  // -16777208
constexpr TColor clWindow = static_cast<TColor>(0xFF000005);
constexpr TColor clBtnFace = static_cast<TColor>(0xFF00000F);
// Index of a system colour into the platform's palette.
inline int SystemColorIndex(TColor c) {
    return c & 0xFF;
}

inline bool IsSystemColor(TColor c) {
    return c < 0;
}
inline int RedOf(TColor c) {
    return c & 0xFF;
}
inline int GreenOf(TColor c) {
    return (c >> 8) & 0xFF;
}
inline int BlueOf(TColor c) {
    return (c >> 16) & 0xFF;
}

}  // namespace chartlog
