/*
 * Loads and stores the program's settings. ReadSettings takes defaults from the control program's
 * keys, then reads the program's own key, then fills what is still empty from those defaults.
 * WriteSettings writes the program's key back. Texts for the central unit stay Windows-1252 in the
 * workspace and are converted to and from UTF-8 at the store.
 */
#include "model/Settings.h"

#include <algorithm>

#include "platform/Ansi.h"
#include "platform/Files.h"
#include "platform/SettingsStore.h"

namespace chartlog {

const char* const kProgramKey = "Software\\merovantix\\Chartlog\\";
const char* const kControlKeyQZ = "Software\\merovantix\\domovisorQZ\\INITALL\\";
const char* const kControlKeyKT = "Software\\merovantix\\k-travion\\INITALL\\";

namespace {

constexpr const char* kDefaultHistFile = "history.hst";

struct ControlDefaults {
    std::string DataDir, Address, ProjectFile;
};

// When the key cannot be opened, the result is false and `d` is untouched. Otherwise all three
// fields are replaced by what the key holds.
bool ReadControlKey(SettingsStore& store, const char* path, ControlDefaults& d) {
    auto key = store.OpenRead(path);
    if (!key) return false;
    d.DataDir = key->ReadString("DIRDAT");
    d.Address = Utf8ToAnsi(key->ReadString("SAVECENTIP"));
    d.ProjectFile = key->ReadString("LOADFILE");
    return true;
}

}  // namespace

// Modes 1, 3 and 5 run the timer; every other mode, 0 and negatives included, does not.
bool TimerRunsInMode(int refreshMode) {
    return refreshMode == 1 || refreshMode == 3 || refreshMode == 5;
}

void ReadSettings(Workspace& ws, SettingsStore& store, WindowBounds& bounds) {
    ControlDefaults d;
    ReadControlKey(store, kControlKeyQZ, d);
    // The second key is read only when the first gave no data folder, and then it replaces the
    // address and project file too.
    if (d.DataDir.empty()) ReadControlKey(store, kControlKeyKT, d);
    ws.DataDir = d.DataDir;

    if (auto key = store.OpenRead(kProgramKey)) {
        bounds.FromSettings = true;
        bounds.Top = key->ReadInteger("TOP");
        bounds.Left = key->ReadInteger("LEFT");
        // Width and height are raised to their minimums, while top and left are taken as stored.
        bounds.Width = std::max(key->ReadInteger("WIDTH"), kMinWidth);
        bounds.Height = std::max(key->ReadInteger("HEIGHT"), kMinHeight);
        ws.HistFileEd = key->ReadString("HISTFILE");
        ws.SPGFileEd = key->ReadString("SPGFILE");
        // Without a control program, the data folder is the project file's folder, or a lone path
        // delimiter when that is empty too.
        if (ws.DataDir.empty()) {
            ws.DataDir = ExtractFilePath(ws.SPGFileEd);
            if (ws.DataDir.empty()) ws.DataDir = std::string(1, kPathDelim);
        }
        ws.ViewFile = key->ReadString("LASTFILE");
        ws.IPAdrEd = Utf8ToAnsi(key->ReadString("IPCENT"));
        ws.IPPathCentEd = Utf8ToAnsi(key->ReadString("IPPATHCENT"));
        ws.NativePathCentEd = Utf8ToAnsi(key->ReadString("NATPATHCENT"));
        // Clamped to 1..kMaxRefreshMins, so a stored 0 becomes 1.
        ws.AutoRefreshMins = std::clamp(key->ReadInteger("REFRESHMINS"), 1, kMaxRefreshMins);
        ws.RefreshMode = key->ReadInteger("REFRESHMODE");
        ws.CentralType = key->ReadInteger("CENTRALTYPE");
        ws.PrevPeriod = key->ReadInteger("PREVPERIOD") != 0;
        ws.FollowHistory = key->ReadInteger("FOLLOWHIST") != 0;
    }
    // The project file and address fall back to the control program's values, also when the
    // program's own key is missing.
    if (ws.SPGFileEd.empty()) ws.SPGFileEd = d.ProjectFile;
    // The default history file lies in the installation's data folder; where
    // none is known (a first start without a control program) there is no
    // default: a root folder's "history.hst" would be a path nobody chose.
    const bool dataDirKnown = !ws.DataDir.empty() && ws.DataDir != std::string(1, kPathDelim);
    if (ws.HistFileEd.empty() && dataDirKnown)
        ws.HistFileEd = IncludeTrailingPathDelimiter(ws.DataDir) + kDefaultHistFile;
    if (ws.IPAdrEd.empty()) ws.IPAdrEd = d.Address;
}

void WriteSettings(const Workspace& ws, SettingsStore& store, const WindowBounds& bounds) {
    // Nothing is written when the key cannot be opened.
    auto key = store.OpenWrite(kProgramKey);
    if (!key) return;
    key->WriteInteger("TOP", bounds.Top);
    key->WriteInteger("LEFT", bounds.Left);
    key->WriteInteger("WIDTH", bounds.Width);
    key->WriteInteger("HEIGHT", bounds.Height);
    // Empty texts are skipped, so a value stored earlier stays in the store and is read back on
    // the next start.
    auto text = [&](const char* name, const std::string& utf8) {
        if (!utf8.empty()) key->WriteString(name, utf8);
    };
    // The paths are UTF-8 already; the central unit's texts are
    // Windows-1252, as the central unit takes them.
    text("SPGFILE", ws.SPGFileEd);
    text("HISTFILE", ws.HistFileEd);
    text("LASTFILE", ws.ViewFile);
    text("IPCENT", AnsiToUtf8(ws.IPAdrEd));
    text("IPPATHCENT", AnsiToUtf8(ws.IPPathCentEd));
    text("NATPATHCENT", AnsiToUtf8(ws.NativePathCentEd));
    key->WriteInteger("REFRESHMINS", ws.AutoRefreshMins);
    key->WriteInteger("REFRESHMODE", ws.RefreshMode);
    key->WriteInteger("CENTRALTYPE", ws.CentralType);
    key->WriteInteger("PREVPERIOD", ws.PrevPeriod ? 1 : 0);
    key->WriteInteger("FOLLOWHIST", ws.FollowHistory ? 1 : 0);
}

}  // namespace chartlog
