// The URLs of the requests to the central unit. The address and paths are
// used as typed: nothing here encodes any part of them.
#pragma once

#include <string>
#include <string_view>

namespace chartlog {

// "http://" + address + web-server path.
std::string DownloadUrl(std::string_view address, std::string_view webPath);

// A native path split at its last "/": the folder up to and including it
// and the name after it. A path with no "/" after its first character
// gives the whole path as both parts.
struct NativePathParts {
    std::string Folder;
    std::string Name;
};
NativePathParts SplitNativePath(std::string_view nativePath);

struct FileActionRequest {
    std::string Url;
    std::string FileAsSent;  // the name part (add-on script) or the whole path
};

// A file action (in lower case) on `nativePath` through the script the
// central type uses.
FileActionRequest FileActionUrl(int centralType, std::string_view address, std::string_view action,
                                std::string_view nativePath);

}  // namespace chartlog
