/*
 * Provides the file side of exports. ImageKindOf classifies a path by its extension, and
 * ChooseExportFile runs the save dialog and a replace question. WriteExportFile writes atomically
 * and shows an error box on failure. ExportCsvMpClick chains the two with BuildViewCsv.
 */
#include "model/ExportCommands.h"

#include "model/CsvExport.h"
#include "model/Texts.h"
#include "model/ViewCommands.h"
#include "platform/Ansi.h"
#include "platform/Files.h"
#include "platform/Prompter.h"

namespace chartlog {

ImageKind ImageKindOf(std::string_view path) {
    const std::string name = AnsiLowerCase(ExtractFileName(path));
    auto endsWith = [&name](std::string_view ext) {
        // The name must be longer than the extension, so a file named just ".png" is Unknown.
        return name.size() > ext.size() &&
               name.compare(name.size() - ext.size(), ext.size(), ext) == 0;
    };
    if (endsWith(".png")) return ImageKind::Png;
    if (endsWith(".svg")) return ImageKind::Svg;
    if (endsWith(".pdf")) return ImageKind::Pdf;
    return ImageKind::Unknown;
}

bool ChooseExportFile(const Workspace& ws, Prompter& prompter, const std::string& filter,
                      const std::string& ext, std::string& path) {
    const std::string folder = ViewFolder(ws);
    // The default name is "Chartlog" with ext when the view has no name; otherwise it is the
    // view's name with its extension replaced.
    path =
        PathJoin(folder, ws.ViewName.empty() ? "Chartlog" + ext : ChangeFileExt(ws.ViewName, ext));
    if (!prompter.SaveFileDialog(filter, folder, path)) return false;
    // Asks only when the file exists and the dialog did not already ask.
    if (!FileExists(path) || prompter.SaveDialogAsksToReplace()) return true;
    return prompter.MessageBox(MsgType::Confirmation, text::ReplaceFile(path), mbYesNo) ==
           ModalResult::Yes;
}

bool WriteExportFile(Prompter& prompter, const std::string& path, std::string_view content) {
    if (AtomicWriteFile(path, content)) return true;
    prompter.ShowError(text::CannotWriteFile(path));
    return false;
}

bool ExportCsvMpClick(const Workspace& ws, Prompter& prompter) {
    std::string path;
    if (!ChooseExportFile(ws, prompter, text::CsvFilter, ".csv", path)) return false;
    return WriteExportFile(prompter, path, BuildViewCsv(ws));
}

}  // namespace chartlog
