// The "&Projekt" menu's view commands on the working state: new view, open,
// save, save under a new name. Dialogs go through the Prompter.
#pragma once

#include <string>

#include "model/ViewFile.h"
#include "model/Workspace.h"

namespace chartlog {

class Prompter;

// The name a new view starts with, and what the save dialog proposes
// without a view name.
extern const char* const kDefaultViewName;  // "AnsichtXX"

// "Speichern &unter...": asks for a file and writes the view there. False
// when the dialog was cancelled or the file could not be written (the
// latter is told to the user).
bool SaveAsMpClick(Workspace& ws, Prompter& prompter);
// "&Speichern": writes to ViewFile, or asks for one when there is none.
bool SaveMpClick(Workspace& ws, Prompter& prompter);

// The message when a view file cannot be written (UTF-8).
std::string CannotSaveViewText(const std::string& path);

}  // namespace chartlog
