// The two chart fonts the "Darstellung" page lets the user choose: the row
// labels' font DesFont and the value scales' font SkalaFont.
#pragma once

#include "model/Workspace.h"

namespace chartlog {

class Prompter;

// Runs the font dialog on a copy of `font`. On OK the font takes the chosen
// face, size, bold and italic; its colour, underline and strike-out stay, as
// the dialog offers no colour and no effects. Only RedrawNeeded is set.
// False when the dialog was cancelled (nothing changed).
bool ChooseChartFont(Workspace& ws, Prompter& prompter, TFont& font);

// The buttons of the two fonts.
bool FontDesBtClick(Workspace& ws, Prompter& prompter);
bool FontSkalaBtClick(Workspace& ws, Prompter& prompter);

}  // namespace chartlog
