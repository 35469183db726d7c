// The control program's project file (*.SPG): object sections with keys,
// optionally followed by a scrambled part after the "@KTV317" marker.
#pragma once

#include <string>
#include <string_view>

#include "model/Workspace.h"

namespace chartlog {

class Prompter;

// Fallback offset of the scrambling key, used only when no key makes the
// scrambled lines read as a project file. A setting of the program.
constexpr int kDefaultScrambleOffset = 0;

// Fills ws.Objects from `path`; 1, or kCannotOpen (-3) leaving it as it was.
int ReadProjectFile(Workspace& ws, const std::string& path, Prompter& prompter,
                    int fallbackOffset = kDefaultScrambleOffset);

// The inverse of the descrambling, for writing test and demo files.
std::string ScrambleLine(std::string_view plain, int key);
std::string DescrambleLine(std::string_view line, int key);

}  // namespace chartlog
