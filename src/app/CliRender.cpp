// --render: paints the chart of a view without a window.
#include <ostream>

#include "app/Cli.h"

namespace chartlog {

int CmdRender(const CliArgs&, std::ostream&, std::ostream& err) {
    err << "chartlog: --render is not available yet\n";
    return 2;
}

}  // namespace chartlog
