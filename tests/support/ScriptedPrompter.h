// Test double for Prompter: records every box and dialog, answers from a
// prepared queue (default: OK / the first button, dialogs cancelled).
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/Prompter.h"

namespace chartlog::test {

class ScriptedPrompter : public Prompter {
public:
    struct Shown {
        MsgType Type;
        std::string Text;
        int Buttons;
    };
    std::vector<Shown> Messages;
    std::deque<ModalResult> Answers;        // for MessageBox
    std::deque<std::string> FileAnswers;    // for Open/SaveFileDialog; "" = cancel
    std::deque<std::string> InputAnswers;   // for InputBox; "\x01" = cancel
    std::vector<std::string> DialogsShown;  // "open:<filter>", "save:<filter>", ...

    ModalResult MessageBox(MsgType type, const std::string& text, int buttons) override;
    bool InputBox(const std::string& caption, const std::string& prompt,
                  std::string& value) override;
    bool OpenFileDialog(const std::string& filter, const std::string& initialDir,
                        std::string& path) override;
    bool SaveFileDialog(const std::string& filter, const std::string& initialDir,
                        std::string& path) override;
    bool ColorDialog(TColor& color) override;
    bool FontDialog(TFont& font) override;

    std::vector<std::string> Texts() const;
};

}  // namespace chartlog::test
