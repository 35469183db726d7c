// "Upd&ate...": hands over to the maker's updater beside the program and
// closes the program so the updater can replace it.
#pragma once

#include <functional>
#include <string>

namespace chartlog {

class Prompter;

extern const char* const kDownloadPageUrl;

// The updater program beside the program file: "MvUpdate.exe" on Windows,
// "MvUpdate" elsewhere.
std::string UpdaterPath(const std::string& appDir);
// The updater's parameter text: page script, download page, " d " and the
// program version.
std::string UpdaterParams();

struct UpdaterHooks {
    // The program came with the system's packages (Linux): the package
    // manager updates it, there is no updater to look for.
    bool SystemPackages = false;
    // Brings a window of that title to the front; false when there is none.
    std::function<bool(const std::string& title)> BringToFront;
    std::function<bool(const std::string& path)> Exists;
    // Starts `program` with `params` in `workDir` (UTF-8 texts).
    std::function<bool(const std::string& program, const std::string& params,
                       const std::string& workDir)>
        Start;
};

enum class UpdateResult { Cancelled, UpdaterRunning, Started, NotFound, FromSystem };

// Started: the caller closes the main window (with its usual question).
// With SystemPackages only an information box says where updates come from.
UpdateResult UpdateMpClick(const std::string& appDir, Prompter& prompter,
                           const UpdaterHooks& hooks);

}  // namespace chartlog
