/*
 * Returns the first help file that `exists` accepts, trying in order: the control program's help
 * file in `appDir`, then help/hilfe.html under `appDir`, then under `appDir`/../share/chartlog;
 * returns empty if none exists.
 */
#include "app/window/HelpCommand.h"

#include "platform/Files.h"

namespace chartlog {

const char* const kHelpFile = "DudazizAR.chm";
const char* const kOwnHelpFile = "hilfe.html";

std::string HelpFileFor(const std::string& appDir,
                        const std::function<bool(const std::string&)>& exists) {
    const std::string own = PathJoin("help", kOwnHelpFile);
    const std::string candidates[] = {
        PathJoin(appDir, kHelpFile),
        PathJoin(appDir, own),
        PathJoin(PathJoin(PathJoin(PathJoin(appDir, ".."), "share"), "chartlog"), own),
    };
    for (const std::string& file : candidates)
        if (exists(file)) return file;
    return {};
}

}  // namespace chartlog
