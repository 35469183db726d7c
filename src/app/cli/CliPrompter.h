// Prompter for the command line: every box's text goes to a stream (standard
// error), questions are answered with OK / Yes, dialogs are cancelled.
#pragma once

#include <ostream>

#include "platform/Prompter.h"

namespace chartlog {

class CliPrompter : public Prompter {
public:
    explicit CliPrompter(std::ostream& err) : err_(err) {}

    ModalResult MessageBox(MsgType type, const std::string& text, int buttons) override;

    int Count() const { return count_; }

private:
    std::ostream& err_;
    int count_ = 0;
};

}  // namespace chartlog
