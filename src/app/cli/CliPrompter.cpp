/*
 * Counts every box and writes its text to the error stream, answering OK, else Yes, else Cancel.
 */
#include "app/cli/CliPrompter.h"

namespace chartlog {

ModalResult CliPrompter::MessageBox(MsgType, const std::string& text, int buttons) {
    ++count_;
    err_ << text << "\n";
    if (buttons & mbOK) return ModalResult::OK;
    if (buttons & mbYes) return ModalResult::Yes;
    return ModalResult::Cancel;
}

}  // namespace chartlog
