// The program's name and version as the window and the updater show them.
// The version comes from the build (the project's version).
#pragma once

#ifndef CHARTLOG_VERSION
#error "CHARTLOG_VERSION is set by the build"
#endif

namespace chartlog {

constexpr const char* kProgramName = "Dudaziz AR";
constexpr const char* kProgramVersion = CHARTLOG_VERSION;

}  // namespace chartlog
