/*
 * Implements the scripted Prompter. Each call records what was shown, then takes the next prepared
 * answer from its queue; with the queue empty it falls back to a fixed default. Queued answers
 * must therefore be in the order in which the code under test opens its boxes.
 */
#include "support/ScriptedPrompter.h"

namespace chartlog::test {

ModalResult ScriptedPrompter::MessageBox(MsgType type, const std::string& text, int buttons) {
    Messages.push_back({type, text, buttons});
    // A queued result is returned even when it is not one of the offered buttons.
    if (!Answers.empty()) {
        ModalResult r = Answers.front();
        Answers.pop_front();
        return r;
    }
    // With no queued answer, the result is OK when offered, else Yes, else Cancel; mbYes|mbNo
    // gives Yes.
    if (buttons & mbOK) return ModalResult::OK;
    if (buttons & mbYes) return ModalResult::Yes;
    return ModalResult::Cancel;
}

bool ScriptedPrompter::InputBox(const std::string& caption, const std::string&,
                                std::string& value) {
    DialogsShown.push_back("input:" + caption);
    if (InputAnswers.empty()) return false;
    std::string a = InputAnswers.front();
    InputAnswers.pop_front();
    // The marker occupies a queue slot, so a cancel can sit between real answers.
    if (a == "\x01") return false;
    value = a;
    return true;
}

static bool TakeFile(std::deque<std::string>& q, std::string& path) {
    if (q.empty()) return false;
    std::string a = q.front();
    q.pop_front();
    // An empty answer cancels and leaves path as the caller set it.
    if (a.empty()) return false;
    path = a;
    return true;
}

bool ScriptedPrompter::OpenFileDialog(const std::string& filter, const std::string&,
                                      std::string& path) {
    DialogsShown.push_back("open:" + filter);
    return TakeFile(FileAnswers, path);
}

bool ScriptedPrompter::SaveFileDialog(const std::string& filter, const std::string&,
                                      std::string& path) {
    DialogsShown.push_back("save:" + filter);
    return TakeFile(FileAnswers, path);
}

// Always cancelled; no queue feeds this dialog.
bool ScriptedPrompter::ColorDialog(TColor&) {
    DialogsShown.push_back("color");
    return false;
}

bool ScriptedPrompter::FontDialog(TFont&) {
    DialogsShown.push_back("font");
    return false;
}

std::vector<std::string> ScriptedPrompter::Texts() const {
    std::vector<std::string> t;
    for (const auto& m : Messages) t.push_back(m.Text);
    return t;
}

}  // namespace chartlog::test
