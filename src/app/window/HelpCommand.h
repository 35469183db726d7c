// "&Hilfe...": which help to open. The control program's help file beside
// the program when it is there; else this program's own German help, beside
// the program (the build folder, a Windows installation) or in the shared
// data folder of a system installation (bin/../share/chartlog/help).
#pragma once

#include <functional>
#include <string>

namespace chartlog {

extern const char* const kHelpFile;     // "DudazizAR.chm"
extern const char* const kOwnHelpFile;  // "hilfe.html"

// The help file to open, or empty when there is none.
std::string HelpFileFor(const std::string& appDir,
                        const std::function<bool(const std::string&)>& exists);

}  // namespace chartlog
