#include "model/Closing.h"

#include "model/Texts.h"
#include "model/ViewCommands.h"
#include "model/ViewFile.h"
#include "platform/Files.h"
#include "platform/Prompter.h"

namespace chartlog {

bool FormCloseQuery(Workspace& ws, Prompter& prompter) {
    // The flags say what may need a reload; whether anything would be lost
    // is what a save would write, compared with the last read or save.
    if (!ViewUnsaved(ws)) return true;
    switch (prompter.MessageBox(MsgType::Warning, text::UnsavedQuestion, mbYesNoCancel)) {
        case ModalResult::Yes:
            return SaveMpClick(ws, prompter);
        case ModalResult::No:
            return true;
        default:
            return false;
    }
}

void ReleaseOnClose(Workspace& ws) {
    if (!ws.TempCentFile.empty() && FileExists(ws.TempCentFile)) DeleteFile(ws.TempCentFile);
    // The program ends with the window: the system takes the table back.
    ws.Table.LeaveToExit();
    ws.HistCount = 0;
}

}  // namespace chartlog
