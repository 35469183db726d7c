// Program entry: command-line commands, or the main window.
#include <iostream>

#include "app/Cli.h"

int main(int argc, char** argv) {
    bool handled = false;
    int rc = chartlog::RunCli(argc, argv, handled);
    if (handled) return rc;
    std::cerr << "chartlog: the window is not built yet; see --help\n";
    return 2;
}
