// A ScriptedPrompter that also records what each file and input dialog was
// opened with (folder, proposed file or text) and answers font dialogs from
// a queue, for the tests of the view commands and the layout fonts.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "support/ScriptedPrompter.h"

namespace chartlog::test {

class DialogPrompter : public ScriptedPrompter {
public:
    struct Opened {
        std::string Kind;        // "open", "save", "input"
        std::string What;        // filter, or caption and prompt of the input box
        std::string InitialDir;  // "" for the input box
        std::string Proposal;    // the start file or text
    };
    std::vector<Opened> Opens;
    // Answers of the font dialog; std::nullopt (or none left) cancels.
    std::deque<std::optional<TFont>> FontAnswers;
    // The font each font dialog was started with.
    std::vector<TFont> FontsOffered;

    bool InputBox(const std::string& caption, const std::string& prompt,
                  std::string& value) override {
        Opens.push_back({"input", caption + "|" + prompt, "", value});
        return ScriptedPrompter::InputBox(caption, prompt, value);
    }
    bool OpenFileDialog(const std::string& filter, const std::string& initialDir,
                        std::string& path) override {
        Opens.push_back({"open", filter, initialDir, path});
        return ScriptedPrompter::OpenFileDialog(filter, initialDir, path);
    }
    bool SaveFileDialog(const std::string& filter, const std::string& initialDir,
                        std::string& path) override {
        Opens.push_back({"save", filter, initialDir, path});
        return ScriptedPrompter::SaveFileDialog(filter, initialDir, path);
    }
    bool FontDialog(TFont& font) override {
        DialogsShown.push_back("font");
        FontsOffered.push_back(font);
        if (FontAnswers.empty()) return false;
        std::optional<TFont> answer = FontAnswers.front();
        FontAnswers.pop_front();
        if (!answer) return false;
        font = *answer;
        return true;
    }
};

}  // namespace chartlog::test
