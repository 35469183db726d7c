// Qt's own German texts for its standard dialogs (file, colour, font, print,
// the buttons of message boxes), so the whole window speaks German whatever
// the system's language.
#pragma once

namespace chartlog {

// Loads them from the copy built into the program, else from Qt's
// translations folder; without either the dialogs stay in Qt's English,
// quietly. True when loaded.
bool InstallGermanQtTexts();

}  // namespace chartlog
