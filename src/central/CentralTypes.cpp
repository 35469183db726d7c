#include "central/CentralTypes.h"

#include "model/Workspace.h"

namespace chartlog {

namespace {

constexpr CentralTypeInfo kTypes[kCentralTypeCount] = {
    {"CCU3 - USB-Stick", "/addons/zentrovik/SDlogs/history.hst", "/media/usb0/history.hst"},
    {"CCU2 - SD-Karte", "/addons/merovantix/SDlogs/history.hst", "/media/sd-mmcblk0/history.hst"},
    {"CCU - USB-Stick", "/addons/merovantix/logs/history.hst", "/var/datadisk/history.hst"},
    {"QZ-Box", "/logs/history.hst", "/usr/datadisk/flashdrive/history.hst"},
    {"", "/logs/history.hst", "/usr/datadisk/flashdrive/history.hst"},
};

// Replaces every `from` by `to`, searching on after each replacement, so
// overlapping occurrences are not found twice.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    size_t pos = 0;
    for (size_t hit; (hit = text.find(from, pos)) != std::string_view::npos;
         pos = hit + from.size()) {
        out.append(text.substr(pos, hit - pos));
        out.append(to);
    }
    out.append(text.substr(pos));
    return out;
}

}  // namespace

const CentralTypeInfo& CentralType(int index) {
    if (index < 0 || index >= kCentralTypeCount) index = kCentralTypeCount - 1;
    return kTypes[index];
}

FileScript FileScriptOf(int index) {
    return index >= 2 && index < kCentralTypeCount ? FileScript::Handler : FileScript::Addon;
}

void CentralTypeCBClick(Workspace& ws, int index) {
    ws.CentralType = index;
    const CentralTypeInfo& type = CentralType(index);
    ws.IPPathCentEd = type.WebPath;
    ws.NativePathCentEd = type.NativePath;
}

std::string TidyAddress(std::string_view address) {
    // Two rounds each: a part may carry two leading zeros ("001"), and a
    // zero part between two others needs both rounds to come back.
    std::string text = ReplaceAll(address, ".0", ".");
    text = ReplaceAll(text, ".0", ".");
    text = ReplaceAll(text, "..", ".0.");
    text = ReplaceAll(text, "..", ".0.");
    if (!text.empty() && text.back() == '.') text += '0';
    return text;
}

void IPAdrEdExit(Workspace& ws) {
    ws.IPAdrEd = TidyAddress(ws.IPAdrEd);
}

}  // namespace chartlog
