// The program's name and version as the window and the updater show them.
#pragma once

namespace chartlog {

constexpr const char* kProgramName = "Dudaziz AR";
constexpr const char* kProgramVersion = "1.41";

}  // namespace chartlog
