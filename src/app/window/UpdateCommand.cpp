/*
 * Decides what the update command does. With system packages it shows only an information box.
 * Otherwise it shows a warning the user may cancel, then either raises an updater window that is
 * already open or starts the updater found beside the program. File checks and process starts go
 * through UpdaterHooks, so these steps need no real system.
 */
#include "app/window/UpdateCommand.h"

#include "model/Texts.h"
#include "model/Version.h"
#include "platform/Files.h"
#include "platform/Prompter.h"

namespace chartlog {

const char* const kDownloadPageUrl = "https://www.merovantix.example/downloads/qz-software.html";

namespace {

constexpr const char* kUpdaterWindow = "MvUpdate";

}  // namespace

std::string UpdaterPath(const std::string& appDir) {
#ifdef _WIN32
    return PathJoin(appDir, "MvUpdate.exe");
#else
    return PathJoin(appDir, "MvUpdate");
#endif
}

std::string UpdaterParams() {
    return std::string("/updates/VoredaZAZuzorud.php ") + kDownloadPageUrl + " d " +
           kProgramVersion;
}

UpdateResult UpdateMpClick(const std::string& appDir, Prompter& prompter,
                           const UpdaterHooks& hooks) {
    if (hooks.SystemPackages) {
        prompter.MessageBox(MsgType::Information, text::UpdatesFromSystem, mbOK);
        return UpdateResult::FromSystem;
    }
    if (prompter.MessageBox(MsgType::Warning, text::UpdateWarning, mbOKCancel) != ModalResult::OK)
        return UpdateResult::Cancelled;
    // An unset BringToFront skips this check; a true result means an updater is already running,
    // so no second one is started.
    if (hooks.BringToFront && hooks.BringToFront(PathJoin(appDir, kUpdaterWindow)))
        return UpdateResult::UpdaterRunning;
    const std::string updater = UpdaterPath(appDir);
    if (!hooks.Exists(updater)) {
        prompter.MessageBox(MsgType::Error, text::UpdaterMissing, mbOKCancel);
        return UpdateResult::NotFound;
    }
    // What becomes of the started program is the updater's business: the
    // window closes either way, as the warning said.
    hooks.Start(updater, UpdaterParams(), appDir);
    return UpdateResult::Started;
}

}  // namespace chartlog
