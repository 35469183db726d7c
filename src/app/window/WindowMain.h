// Starts the main window and runs the program's event loop.
#pragma once

namespace chartlog {

struct MainWindowServices;

// Runs the window with the given services (a start view, for instance).
int RunWindow(int argc, char** argv, MainWindowServices services);

}  // namespace chartlog
