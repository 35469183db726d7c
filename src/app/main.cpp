// Program entry: a command-line command, or the main window.
#include <string>
#include <vector>

#include "app/cli/Cli.h"
#include "app/window/MainWindow.h"
#include "app/window/WindowMain.h"
#include "platform/Files.h"

#ifdef _WIN32
#include <windows.h>

#include <cstdio>

namespace {

// The program is a window program, so Windows gives it no console. Started
// from a console without redirection, the commands' output and messages go
// to that console; redirected, to where the handles were redirected.
void UseParentConsole() {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (out != nullptr && out != INVALID_HANDLE_VALUE) return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
    std::FILE* ignored = nullptr;
    freopen_s(&ignored, "CONOUT$", "w", stdout);
    freopen_s(&ignored, "CONOUT$", "w", stderr);
}

}  // namespace
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
    UseParentConsole();
#endif
    chartlog::PrepareFileWrites();
    bool handled = false;
    chartlog::WindowStart start;
    // The commands take their paths as UTF-8 on every system.
    std::vector<std::string> args = chartlog::ProgramArguments(argc, argv);
    std::vector<char*> utf8Argv;
    for (std::string& a : args) utf8Argv.push_back(a.data());
    utf8Argv.push_back(nullptr);
    const int rc = chartlog::RunCli(argc, utf8Argv.data(), handled, start);
    if (handled) return rc;
    chartlog::MainWindowServices services;
    services.StartView = start.View;
    services.StartHistory = start.History;
    return chartlog::RunWindow(argc, argv, std::move(services));
}
