// The types of central unit the history file can be fetched from, with the
// paths their web server and file system keep it under, and the tidying of
// the address the user typed.
#pragma once

#include <string>
#include <string_view>

namespace chartlog {

struct Workspace;

constexpr int kCentralTypeCount = 5;

// Which script on the central unit receives file actions.
enum class FileScript { Addon, Handler };

struct CentralTypeInfo {
    const char* Text;        // item of "Typ der Zentrale" (UTF-8)
    const char* WebPath;     // "Webserver-Pfad zur Historydatei auf der Zentrale"
    const char* NativePath;  // "Pfad zur Historydatei auf der Zentrale"
};

// Item `index` of the type list; 3, 4 and any other index give the paths of
// the last item (the empty one).
const CentralTypeInfo& CentralType(int index);

// Items 2 to 4 use the handler script; 0, 1 and an index outside the list
// (no item selected) the add-on script.
FileScript FileScriptOf(int index);

// The user picked item `index`: both path edits get its default paths.
void CentralTypeCBClick(Workspace& ws, int index);

// Removes leading zeros from the dot-separated parts of a numeric address
// (192.168.001.010 -> 192.168.1.10), keeping parts that are zero. Any text
// goes through the same steps.
std::string TidyAddress(std::string_view address);

// The address edit lost the focus.
void IPAdrEdExit(Workspace& ws);

}  // namespace chartlog
