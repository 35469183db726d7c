// What closing the main window does with the working state once the
// settings are written: offer to save an unsaved view, then clean up.
#pragma once

#include "model/Workspace.h"

namespace chartlog {

class Prompter;

// Whether the window may close. Asks when a save would write something else
// than the last read or save of the view did (ViewUnsaved);
// Yes saves (under a new name when the view has none), No discards, Cancel
// keeps the window. A save that is cancelled or fails keeps the window too,
// so the view is never lost without the user saying No.
bool FormCloseQuery(Workspace& ws, Prompter& prompter);

// The window closes: the local copy of the central file is deleted and the
// history table dropped (left to the program's exit, which frees it faster).
void ReleaseOnClose(Workspace& ws);

}  // namespace chartlog
