#include "model/ViewCommands.h"

#include "model/Texts.h"
#include "platform/Ansi.h"
#include "platform/Files.h"
#include "platform/Prompter.h"

namespace chartlog {

const char* const kDefaultViewName = "AnsichtXX";

namespace {

constexpr int kViewFilter = 36;

// Writes the view and tells the user when it could not be written: a save
// that silently fails would let the user close the program and lose it.
bool SaveTo(Workspace& ws, Prompter& prompter, const std::string& path) {
    if (SaveViewFile(ws, path)) return true;
    prompter.ShowError(CannotSaveViewText(path));
    return false;
}

}  // namespace

std::string CannotSaveViewText(const std::string& path) {
    return "Die Ansicht konnte nicht gespeichert werden - " + AnsiToUtf8(path);
}

bool SaveAsMpClick(Workspace& ws, Prompter& prompter) {
    std::string path;
    if (!ws.ViewFile.empty())
        path = ws.ViewFile;
    else
        path = PathJoin(ws.DataDir, ws.ViewName.empty() ? kDefaultViewName : ws.ViewName);
    if (!prompter.SaveFileDialog(MsgTable(kViewFilter), ws.DataDir, path)) return false;
    if (!SaveTo(ws, prompter, path)) return false;
    ws.ViewFile = path;
    ws.ViewName = ExtractFileName(path);
    return true;
}

bool SaveMpClick(Workspace& ws, Prompter& prompter) {
    if (ws.ViewFile.empty()) return SaveAsMpClick(ws, prompter);
    return SaveTo(ws, prompter, ws.ViewFile);
}

}  // namespace chartlog
