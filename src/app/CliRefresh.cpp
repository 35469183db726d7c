// --refresh: the reload with fetch of the refresh button, without a window.
#include <ostream>

#include "app/Cli.h"

namespace chartlog {

int CmdRefresh(const CliArgs&, std::ostream&, std::ostream& err) {
    err << "chartlog: --refresh is not available yet\n";
    return 2;
}

}  // namespace chartlog
