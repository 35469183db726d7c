// Program entry: a command-line command, or the main window.
#include "app/Cli.h"
#include "app/MainWindow.h"
#include "app/WindowMain.h"
#include "platform/Files.h"

int main(int argc, char** argv) {
    chartlog::PrepareFileWrites();
    bool handled = false;
    chartlog::WindowStart start;
    const int rc = chartlog::RunCli(argc, argv, handled, start);
    if (handled) return rc;
    chartlog::MainWindowServices services;
    services.StartView = start.View;
    services.StartHistory = start.History;
    return chartlog::RunWindow(argc, argv, std::move(services));
}
