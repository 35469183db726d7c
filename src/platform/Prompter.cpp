/*
 * Each dialog default returns false and leaves its in/out argument untouched, so a subclass
 * overrides only the dialogs its front end shows.
 */
#include "platform/Prompter.h"

namespace chartlog {

bool Prompter::InputBox(const std::string&, const std::string&, std::string&) {
    return false;
}
bool Prompter::OpenFileDialog(const std::string&, const std::string&, std::string&) {
    return false;
}
bool Prompter::SaveFileDialog(const std::string&, const std::string&, std::string&) {
    return false;
}
bool Prompter::ColorDialog(TColor&) {
    return false;
}
bool Prompter::FontDialog(TFont&) {
    return false;
}

}  // namespace chartlog
