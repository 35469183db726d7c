// Central types, address tidying, request URLs and timer rules: no network.
#include <gtest/gtest.h>

#include "central/CentralLink.h"
#include "central/CentralTypes.h"
#include "central/CentralUrls.h"
#include "central/RefreshTimer.h"
#include "model/Workspace.h"

namespace chartlog {
namespace {

// On failure each case streams its input, so the failing address can be found. In these cases the
// parts after the first lose their leading zeros, and a part made only of zeros becomes a single
// 0. A port suffix, a host name and an empty string come back as they went in.
TEST(TidyAddress, RemovesLeadingZerosAndKeepsZeroParts) {
    const struct {
        const char* In;
        const char* Out;
    } cases[] = {
        {"192.168.001.010", "192.168.1.10"},
        {"192.168.000.001", "192.168.0.1"},
        {"10.0.0.100", "10.0.0.100"},
        {"10.0.0.0", "10.0.0.0"},
        {"", ""},
        {"127.0.0.1:8080", "127.0.0.1:8080"},
        {"010.001.000.009", "010.1.0.9"},
        {"zentrale.local", "zentrale.local"},
    };
    for (const auto& c : cases) EXPECT_EQ(TidyAddress(c.In), c.Out) << c.In;
}

// Both path fields hold hand-edited values first, so each case proves that choosing a type
// overwrites them. Every index from 3 up, 7 included, gets the same pair of paths.
TEST(CentralTypes, ChoosingATypeFillsItsDefaultPaths) {
    const struct {
        int Index;
        const char* Web;
        const char* Native;
    } cases[] = {
        {0, "/addons/zentrovik/SDlogs/history.hst", "/media/usb0/history.hst"},
        {1, "/addons/merovantix/SDlogs/history.hst", "/media/sd-mmcblk0/history.hst"},
        {2, "/addons/merovantix/logs/history.hst", "/var/datadisk/history.hst"},
        {3, "/logs/history.hst", "/usr/datadisk/flashdrive/history.hst"},
        {4, "/logs/history.hst", "/usr/datadisk/flashdrive/history.hst"},
        {7, "/logs/history.hst", "/usr/datadisk/flashdrive/history.hst"},
    };
    for (const auto& c : cases) {
        Workspace ws;
        ws.IPPathCentEd = "/edited/by/hand.hst";
        ws.NativePathCentEd = "/mnt/hand.hst";
        CentralTypeCBClick(ws, c.Index);
        EXPECT_EQ(ws.CentralType, c.Index);
        EXPECT_EQ(ws.IPPathCentEd, c.Web) << c.Index;
        EXPECT_EQ(ws.NativePathCentEd, c.Native) << c.Index;
    }
    // CentralType gives the display entry of an index; index 4 has an empty text although it still
    // selects paths.
    EXPECT_STREQ(CentralType(0).Text, "CCU3 - USB-Stick");
    EXPECT_STREQ(CentralType(3).Text, "QZ-Box");
    EXPECT_STREQ(CentralType(4).Text, "");
}

// The split is at the last slash, and the slash stays in Folder. A bare name, or a path whose only
// slash is its first character, gives the whole path as both Folder and Name. A path ending in a
// slash gives an empty Name.
TEST(CentralUrls, SplitsTheNativePathAtItsLastSlash) {
    const struct {
        const char* Path;
        const char* Folder;
        const char* Name;
    } cases[] = {
        {"/media/usb0/history.hst", "/media/usb0/", "history.hst"},
        {"history.hst", "history.hst", "history.hst"},
        {"/history.hst", "/history.hst", "/history.hst"},
        {"/media/usb0/", "/media/usb0/", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        NativePathParts p = SplitNativePath(c.Path);
        EXPECT_EQ(p.Folder, c.Folder) << c.Path;
        EXPECT_EQ(p.Name, c.Name) << c.Path;
    }
}

// Types 0 and 1, and -1 when nothing is selected, use the add-on script: the folder goes in
// datapath and only the file name is sent. Types 2 to 4 use the handler script and send the full
// path as the file. The action is sent in lower case although DEL is passed.
TEST(CentralUrls, FileActionAddressesTheScriptOfTheType) {
    const std::string addon =
        "http://192.168.0.5/addons/merovantix/files/workfiles.cgi?datapath=/media/usb0/"
        "&action=del&file=history.hst";
    const std::string handler =
        "http://192.168.0.5/cgi-bin/handlefile.tcl?action=del&file=/media/usb0/history.hst";
    const struct {
        int Type;
        const std::string& Url;
        const char* FileAsSent;
    } cases[] = {
        {0, addon, "history.hst"},
        {1, addon, "history.hst"},
        {-1, addon, "history.hst"},  // no item selected
        {2, handler, "/media/usb0/history.hst"},
        {3, handler, "/media/usb0/history.hst"},
        {4, handler, "/media/usb0/history.hst"},
    };
    for (const auto& c : cases) {
        FileActionRequest r =
            FileActionUrl(c.Type, "192.168.0.5", "DEL", "/media/usb0/history.hst");
        EXPECT_EQ(r.Url, c.Url) << c.Type;
        EXPECT_EQ(r.FileAsSent, c.FileAsSent) << c.Type;
    }
    EXPECT_EQ(FileActionUrl(3, "10.0.0.2", "del", "/usr/datadisk/flashdrive/history.hst").Url,
              "http://10.0.0.2/cgi-bin/handlefile.tcl?action=del&file=/usr/datadisk/flashdrive/"
              "history.hst");
    EXPECT_EQ(DownloadUrl("10.0.0.2", "/logs/history.hst"), "http://10.0.0.2/logs/history.hst");
}

// HistFileModeRGClick stores the mode and returns the timer state. The timer is enabled only for
// modes 1, 3 and 5, and in every mode the interval is AutoRefreshMins times 60000, here 2 × 60000
// = 120000 ms.
TEST(RefreshTimer, RunsInTheIntervalModesOnly) {
    Workspace ws;
    ws.AutoRefreshMins = 2;
    for (int mode = 0; mode <= 5; ++mode) {
        RefreshTimerState t = HistFileModeRGClick(ws, mode);
        EXPECT_EQ(ws.RefreshMode, mode);
        EXPECT_EQ(t.Enabled, mode == 1 || mode == 3 || mode == 5) << mode;
        EXPECT_EQ(t.IntervalMs, 120000);
    }
    // Leaving the minutes editor with 7 stores 7 and returns 7 × 60000 = 420000 ms.
    EXPECT_EQ(AutoRefreshTimeSEExit(ws, 7), 420000);
    EXPECT_EQ(ws.AutoRefreshMins, 7);
    // A signed 32-bit millisecond count holds at most 35791 minutes.
    EXPECT_EQ(RefreshIntervalMs(100000), kMaxRefreshMins * 60000);
    // Zero minutes gives a one-minute interval rather than a timer of 0 ms.
    EXPECT_EQ(RefreshIntervalMs(0), 60000);
}

TEST(DownloadTimeText, DayMonthTwoDigitYearAndTime) {
    // German settings give day, month and two-digit year with dots, a spaced dash, then the time.
    // Changing only TimeSeparator shows that the time part follows that setting while the date
    // keeps its dots.
    TDateTime t = EncodeDateTime(2024, 3, 5, 14, 7, 9);
    EXPECT_EQ(DownloadTimeText(t, FormatSettings::German()), "05.03.24 - 14:07:09");
    FormatSettings dotted = FormatSettings::German();
    dotted.TimeSeparator = '.';
    EXPECT_EQ(DownloadTimeText(t, dotted), "05.03.24 - 14.07.09");
}

}  // namespace
}  // namespace chartlog
