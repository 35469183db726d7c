#include "model/ViewCommands.h"

#include "model/ProjectReader.h"
#include "model/Texts.h"
#include "platform/Files.h"
#include "platform/Prompter.h"

namespace chartlog {

namespace {

// Writes the view and tells the user when it could not be written: a save
// that silently fails would let the user close the program and lose it.
bool SaveTo(Workspace& ws, Prompter& prompter, const std::string& path) {
    const ViewSaveResult saved = SaveViewFile(ws, path);
    if (saved) return true;
    prompter.ShowError(saved.Unstorable.empty() ? text::CannotSaveView(path)
                                                : text::UnstorablePath(saved.Unstorable));
    return false;
}

// A chosen project or history file: the next reload fetches first.
void MarkFileChoice(Workspace& ws) {
    ws.ViewChanged = true;
    ws.FileChoice = true;
    ws.ReloadNeeded = true;
}

}  // namespace

std::string ViewFolder(const Workspace& ws) {
    const std::string folder = ExtractFilePath(ws.ViewFile);
    return folder.empty() ? ws.DataDir : folder;
}

void NewChartlogMpClick(Workspace& ws, Prompter& prompter) {
    ClearView(ws);
    // The input box gives back its start text when it is cancelled.
    std::string name = text::DefaultViewName;
    if (!prompter.InputBox(MsgTable(MsgRow::InputCaption), text::NewViewPrompt, name))
        name = text::DefaultViewName;
    ws.ViewName = name;
    ws.ViewFile = ws.ViewName.empty() ? std::string() : PathJoin(ws.DataDir, ws.ViewName);
    // An empty new view holds nothing to lose; what is added to it does.
    MarkViewSaved(ws);
}

bool OpenChartlogMpClick(Workspace& ws, Prompter& prompter, const ViewFileHooks& hooks,
                         const ReloadFn& reload) {
    std::string path = ws.ViewFile;
    if (!prompter.OpenFileDialog(MsgTable(MsgRow::ViewFilter), ViewFolder(ws), path)) return false;
    ws.ViewFile = path;
    // A path half typed into a file field is dropped: the view names its own.
    ws.HistFileEd = ws.HistFile;
    LoadViewFile(ws, path, hooks);
    // The view is shown on its history, and the refresh writes that file.
    UseViewHistory(ws);
    if (reload) reload(false);
    return true;
}

bool SaveAsMpClick(Workspace& ws, Prompter& prompter) {
    std::string path;
    if (!ws.ViewFile.empty())
        path = ws.ViewFile;
    else
        path = PathJoin(ws.DataDir, ws.ViewName.empty() ? text::DefaultViewName : ws.ViewName);
    if (!prompter.SaveFileDialog(MsgTable(MsgRow::ViewFilter), ViewFolder(ws), path)) return false;
    if (!SaveTo(ws, prompter, path)) return false;
    ws.ViewFile = path;
    ws.ViewName = ExtractFileName(path);
    return true;
}

bool SaveMpClick(Workspace& ws, Prompter& prompter) {
    if (ws.ViewFile.empty()) return SaveAsMpClick(ws, prompter);
    return SaveTo(ws, prompter, ws.ViewFile);
}

namespace {

void UseProject(Workspace& ws, Prompter& prompter, const ReadProjectFn& readProject,
                const std::string& path, const std::string& before) {
    MarkFileChoice(ws);
    if (readProject)
        readProject(path);
    else
        ReadProjectFile(ws, path, prompter);
    // The view's objects belong to the project it was built on.
    if (path != before) ClearView(ws);
    ws.SPGFileEd = path;
    ws.SPGFile = path;
}

bool IsFile(const std::string& path) {
    return !path.empty() && FileExists(path) && FileSize(path) >= 0;
}

}  // namespace

bool LoadSPGSBClick(Workspace& ws, Prompter& prompter, const ReadProjectFn& readProject) {
    const std::string before = ws.SPGFileEd;
    std::string path = ws.SPGFileEd;
    if (!prompter.OpenFileDialog(MsgTable(MsgRow::ProjectFilter), "", path)) return false;
    UseProject(ws, prompter, readProject, path, before);
    return true;
}

bool LoadHistSBClick(Workspace& ws, Prompter& prompter, const ReloadFn& reload) {
    std::string path = ws.HistFileEd;
    if (!prompter.OpenFileDialog(MsgTable(MsgRow::HistoryFilter), "", path)) return false;
    ws.HistFileEd = path;
    MarkFileChoice(ws);
    ws.HistFile = ws.HistFileEd;
    if (reload) reload(true);
    return true;
}

bool SPGFileEdExit(Workspace& ws, Prompter& prompter, const ReadProjectFn& readProject) {
    if (ws.SPGFileEd == ws.SPGFile) return false;
    if (!IsFile(ws.SPGFileEd)) {
        const std::string typed = ws.SPGFileEd;
        ws.SPGFileEd = ws.SPGFile;
        if (!typed.empty()) prompter.ShowError(text::FileNotFound(typed));
        return false;
    }
    UseProject(ws, prompter, readProject, ws.SPGFileEd, ws.SPGFile);
    return true;
}

bool HistFileEdExit(Workspace& ws, Prompter& prompter) {
    if (ws.HistFileEd == ws.HistFile) return false;
    if (!IsFile(ws.HistFileEd)) {
        const std::string typed = ws.HistFileEd;
        ws.HistFileEd = ws.HistFile;
        if (!typed.empty()) prompter.ShowError(text::FileNotFound(typed));
        return false;
    }
    MarkFileChoice(ws);
    ws.HistFile = ws.HistFileEd;
    return true;
}

void UseViewHistory(Workspace& ws) {
    ws.HistFile = ws.HistFileEd;
}

}  // namespace chartlog
