// The "&Projekt" menu's view commands and the file choices of the "Dateien"
// page, on the working state: new view, open, save, save under a new name,
// choose the project file or the history file, leave a file field. Dialogs
// go through the Prompter; the history reload is the caller's.
#pragma once

#include <functional>
#include <string>

#include "model/ViewFile.h"
#include "model/Workspace.h"

namespace chartlog {

class Prompter;

// Reloads the history table, fetching from the central unit first when
// asked (the window hands in its central link's reload).
using ReloadFn = std::function<void(bool fetch)>;
// Reads a project file into the project list.
using ReadProjectFn = std::function<void(const std::string& path)>;

// "&Neue Ansicht...": empties the view at once, then asks for the new
// view's name. Cancelling the input box keeps the proposed name; an erased
// name leaves the view without a name and a file, so that the next
// "&Speichern" asks where to write instead of replacing the last view's file.
void NewChartlogMpClick(Workspace& ws, Prompter& prompter);

// "Ansicht &öffnen...": reads the chosen view file, then reloads without a
// fetch. False when the dialog was cancelled.
bool OpenChartlogMpClick(Workspace& ws, Prompter& prompter, const ViewFileHooks& hooks,
                         const ReloadFn& reload);

// "Speichern &unter...": asks for a file and writes the view there. False
// when the dialog was cancelled or the file could not be written (the
// latter is told to the user).
bool SaveAsMpClick(Workspace& ws, Prompter& prompter);
// "&Speichern": writes to ViewFile, or asks for one when there is none.
bool SaveMpClick(Workspace& ws, Prompter& prompter);

// "&Projektdatei..." and the button beside the project file field: reads
// the chosen project file and marks the history for a reload with a fetch.
// Another file than the one in the field (letter case counts) empties the
// view. `readProject` empty: the project reader with its defaults. False
// when the dialog was cancelled.
bool LoadSPGSBClick(Workspace& ws, Prompter& prompter, const ReadProjectFn& readProject = {});

// "&History-Datei..." and the button beside the history file field: the
// chosen file becomes the history file and is reloaded at once, with a
// fetch. False when the dialog was cancelled.
bool LoadHistSBClick(Workspace& ws, Prompter& prompter, const ReloadFn& reload);

// A file field lost the focus. The field always names the file in use: a
// typed path that names an existing file takes effect as a choice with the
// button beside it would (the project is read at once, the history on the
// next reload, with a fetch); any other text is refused with
// "Datei nicht gefunden - " and the field goes back to the file in use. An
// unchanged field changes nothing. True when the file in use changed.
bool SPGFileEdExit(Workspace& ws, Prompter& prompter, const ReadProjectFn& readProject = {});
bool HistFileEdExit(Workspace& ws, Prompter& prompter);

// The history file the loaded view names becomes the one in use (a view
// without one keeps it).
void UseViewHistory(Workspace& ws);

// Where the file dialogs of the view start: the folder of the view file
// when there is one, else the data folder.
std::string ViewFolder(const Workspace& ws);
}  // namespace chartlog
