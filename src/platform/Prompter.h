// Every message box, question, input box and file/colour/font dialog goes
// through here, so core code and tests never touch a widget. Texts are UTF-8.
#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/Font.h"

namespace chartlog {

enum class MsgType { Error, Warning, Information, Confirmation };

enum MsgButtons : int {
    mbOK = 1,
    mbCancel = 2,
    mbYes = 4,
    mbNo = 8,
    mbOKCancel = mbOK | mbCancel,
    mbYesNo = mbYes | mbNo,
    mbYesNoCancel = mbYes | mbNo | mbCancel,
};

enum class ModalResult { None, OK, Cancel, Yes, No };

class Prompter {
public:
    virtual ~Prompter() = default;

    virtual ModalResult MessageBox(MsgType type, const std::string& text, int buttons) = 0;

    // The dialogs. A prompter without a user (command line, benchmarks)
    // keeps these defaults: every dialog counts as cancelled.
    //
    // Returns false when cancelled; `value` holds the start text on entry.
    virtual bool InputBox(const std::string& caption, const std::string& prompt,
                          std::string& value);
    // `filter` is "Caption|*.EXT"; `path` holds the start file on entry and
    // the chosen one on return (paths in UTF-8, as everywhere).
    virtual bool OpenFileDialog(const std::string& filter, const std::string& initialDir,
                                std::string& path);
    virtual bool SaveFileDialog(const std::string& filter, const std::string& initialDir,
                                std::string& path);
    // Whether SaveFileDialog itself asks before a chosen file is replaced
    // (the system's save dialog does); callers ask only when it does not.
    virtual bool SaveDialogAsksToReplace() const { return false; }
    virtual bool ColorDialog(TColor& color);
    virtual bool FontDialog(TFont& font);

    // Shorthand for the common error box with an OK button.
    void ShowError(const std::string& text) { MessageBox(MsgType::Error, text, mbOK); }
};

}  // namespace chartlog
