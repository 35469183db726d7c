// Program entry: a command-line command, or the main window.
#include <string>
#include <vector>

#include "app/Cli.h"
#include "app/MainWindow.h"
#include "app/WindowMain.h"
#include "platform/Files.h"

int main(int argc, char** argv) {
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
