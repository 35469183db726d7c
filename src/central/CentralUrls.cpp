/*
 * Builds the URLs of requests to the central unit: a download URL joins address and web path, and
 * a file-action URL takes the form of the script the central type uses. The add-on script gets the
 * native path split into folder and name, the handler script the whole path.
 */
#include "central/CentralUrls.h"

#include "central/CentralTypes.h"
#include "platform/Ansi.h"

namespace chartlog {

std::string DownloadUrl(std::string_view address, std::string_view webPath) {
    return "http://" + std::string(address) + std::string(webPath);
}

NativePathParts SplitNativePath(std::string_view nativePath) {
    size_t slash = nativePath.rfind('/');
    // "/history.hst" and "history.hst" come back whole as both parts; "/media/usb0/history.hst"
    // splits into "/media/usb0/" and "history.hst".
    if (slash == std::string_view::npos || slash == 0)
        return {std::string(nativePath), std::string(nativePath)};
    return {std::string(nativePath.substr(0, slash + 1)),
            std::string(nativePath.substr(slash + 1))};
}

FileActionRequest FileActionUrl(int centralType, std::string_view address, std::string_view action,
                                std::string_view nativePath) {
    const std::string act = AnsiLowerCase(action);
    const std::string base = "http://" + std::string(address);
    // Types 0 and 1, and any index outside the list, take this branch.
    if (FileScriptOf(centralType) == FileScript::Addon) {
        NativePathParts parts = SplitNativePath(nativePath);
        return {base + "/addons/merovantix/files/workfiles.cgi?datapath=" + parts.Folder +
                    "&action=" + act + "&file=" + parts.Name,
                parts.Name};
    }
    return {base + "/cgi-bin/handlefile.tcl?action=" + act + "&file=" + std::string(nativePath),
            std::string(nativePath)};
}

}  // namespace chartlog
