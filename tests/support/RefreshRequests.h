// What the refresh tests send and expect: the requests of a refresh as the
// stand-in central unit logs them, the paths of a "CCU3 - USB-Stick", and a
// PC file with new central lines after it.
#pragma once

#include <string>
#include <vector>

namespace chartlog::test {

inline std::string Get(const std::string& path) {
    return "GET " + path;
}
inline std::string Head(const std::string& path) {
    return "HEAD " + path;
}

// The web path and the del request of a "CCU3 - USB-Stick" with its default
// native path.
inline const char* kWebPath0 = "/addons/zentrovik/SDlogs/history.hst";
inline const char* kAddonDel =
    "/addons/merovantix/files/workfiles.cgi?datapath=/media/usb0/&action=del&file=history.hst";

// A refresh that only downloads (the overwrite modes, or a merge that keeps
// the central file), and one that deletes the central file after the merge:
// before the delete the central file's length is asked again.
inline const std::vector<std::string> kDownloadOnly = {Head(kWebPath0), Get(kWebPath0)};
inline const std::vector<std::string> kDownloadAndDel = {
    Head(kWebPath0), Get(kWebPath0), Head(kWebPath0), Head(kAddonDel), Get(kAddonDel)};

// A PC file of two lines up to 10:00 and two central lines from 10:00 on
// (the first at the same time as the PC file's last).
inline const std::string kPcLines =
    "01.03.2024 09:00:00;A;1;\n"
    "01.03.2024 10:00:00;B;2;\n";
inline const std::string kNewLines =
    "01.03.2024 10:00:00;A;3;\n"
    "01.03.2024 10:05:00;B;4;\n";

// `text` with every line feed made CR LF: lines as the merge writes them.
inline std::string Crlf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

}  // namespace chartlog::test
