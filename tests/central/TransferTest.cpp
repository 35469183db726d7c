// The download and the file action against the stand-in central unit.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <regex>

#include "LinkFixture.h"
#include "central/CentralTypes.h"
#include "central/CentralUrls.h"

namespace chartlog::test {
namespace {

using Transfer = LinkFixture;

TEST_F(Transfer, DownloadIsHeadThenGetWithTheClientsHeaders) {
    std::string body(12345, 'x');
    WriteCentral(body);
    const std::string url = DownloadUrl(ws.IPAdrEd, ws.IPPathCentEd);
    EXPECT_EQ(link.Refresher().Download(url, ws.TempCentFile), 12345);
    EXPECT_EQ(ReadFile(ws.TempCentFile), body);
    EXPECT_EQ(ws.DownloadBytes, 12345);
    EXPECT_EQ(Requests(), kDownloadOnly);
    const std::vector<std::string> expected = {"Accept: text/html, */*",
                                               "User-Agent: Mozilla/3.0 (compatible; Indy Library)",
                                               "Content-Type: text/plain"};
    std::vector<std::string> headers = server.Headers();
    ASSERT_EQ(headers.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(headers.begin(), headers.begin() + 3), expected);
    EXPECT_EQ(std::vector<std::string>(headers.begin() + 3, headers.end()), expected);
    // The labels show the count and the time of the end of the transfer.
    ASSERT_EQ(display.Downloads.size(), 1u);
    EXPECT_EQ(display.Downloads[0].Bytes, 12345);
    // The time stamp takes the form two-digit day.month.year, a dash, then hours:minutes:seconds.
    EXPECT_TRUE(std::regex_match(display.Downloads[0].When,
                                 std::regex(R"(\d\d\.\d\d\.\d\d - \d\d:\d\d:\d\d)")))
        << display.Downloads[0].When;
}

// The HEAD already fails, so no GET is sent and Download returns -1; the old local copy is still
// truncated to zero bytes rather than left as it was.
TEST_F(Transfer, MissingFileFailsAtTheHeadAndLeavesTheTargetEmpty) {
    WriteFile(ws.TempCentFile, "old copy\n");
    EXPECT_EQ(
        link.Refresher().Download(DownloadUrl(ws.IPAdrEd, "/logs/nothere.hst"), ws.TempCentFile),
        -1);
    EXPECT_EQ(Requests(), std::vector<std::string>{"HEAD /logs/nothere.hst"});
    EXPECT_TRUE(std::filesystem::exists(ws.TempCentFile));
    EXPECT_EQ(std::filesystem::file_size(ws.TempCentFile), 0u);
    EXPECT_TRUE(display.Downloads.empty());
    EXPECT_TRUE(prompter.Messages.empty());
}

// An empty body gives 0, not -1, and the display reports no download.
TEST_F(Transfer, EmptyCentralFileGivesZeroBytes) {
    WriteCentral("");
    EXPECT_EQ(link.Refresher().Download(DownloadUrl(ws.IPAdrEd, ws.IPPathCentEd), ws.TempCentFile),
              0);
    EXPECT_TRUE(display.Downloads.empty());
}

// The target folder does not exist, so the copy cannot be created and Download returns -1 even
// though the server answered.
TEST_F(Transfer, UnwritableTargetFails) {
    WriteCentral("01.03.2024 10:00:00;A;1;\n");
    EXPECT_EQ(link.Refresher().Download(DownloadUrl(ws.IPAdrEd, ws.IPPathCentEd),
                                        pc.File("no/such/folder/copy")),
              -1);
}

TEST(TransferNoServer, RefusedConnectionFails) {
    int port;
    {
        StandIn gone;
        port = gone.Port();
    }
    NativeHttpClient http(500, 500);
    EXPECT_THROW(http.Head("http://127.0.0.1:" + std::to_string(port) + "/logs/history.hst"),
                 HttpError);
}

TEST_F(Transfer, AStalledReplyEndsAtTheReadTimeOut) {
    // The stand-in stalls for 5 s; the client gives up after its 500 ms
    // (libcurl looks about once a second).
    WriteCentral(std::string(1000, 'x'));
    const std::string url = "http://" + ws.IPAdrEd + "/logs/history.hst";
    // One rule stalls the HEAD reply and the other stalls the body of the GET. Both must end in
    // the client's own time-out message, and the 4 s bound, shorter than the 5 s stall, shows it
    // was the client that gave up.
    for (const char* rule : {"stall file-head", "stall-body file-get"}) {
        server.SetFaults(rule);
        const auto start = std::chrono::steady_clock::now();
        try {
            if (std::string(rule).find("head") != std::string::npos)
                http.Head(url);
            else
                http.Get(url, [](const char*, size_t) {});
            ADD_FAILURE() << rule << ": no error";
        } catch (const HttpError& e) {
            EXPECT_EQ(std::string(e.what()), "read time-out after 500 ms") << rule;
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4)) << rule;
    }
}

TEST_F(Transfer, ErrorBodyNeverReachesTheSinkAndProgressCountsBytes) {
    WriteCentral(std::string(70000, 'y'));
    std::vector<std::int64_t> progress;
    http.OnProgress = [&](std::int64_t n) { progress.push_back(n); };
    size_t got = 0;
    // OnProgress reports a running byte total, so its last value equals the whole body of 70000
    // bytes.
    http.Get("http://" + ws.IPAdrEd + "/logs/history.hst",
             [&](const char*, size_t n) { got += n; });
    EXPECT_EQ(got, 70000u);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 70000);

    got = 0;
    // The 404 reply carries a body, but only a successful reply's body reaches the sink, so got
    // stays 0.
    EXPECT_THROW(http.Get("http://" + ws.IPAdrEd + "/logs/nothere.hst",
                          [&](const char*, size_t n) { got += n; }),
                 HttpError);
    EXPECT_EQ(got, 0u);
}

TEST_F(Transfer, FileActionDeletesThroughEachScript) {
    const struct {
        int Type;
        const char* Path;
    } cases[] = {
        {0, kAddonDel},
        {1,
         "/addons/merovantix/files/workfiles.cgi?datapath=/media/sd-mmcblk0/&action=del&file="
         "history.hst"},
        {2, "/cgi-bin/handlefile.tcl?action=del&file=/var/datadisk/history.hst"},
        {3, "/cgi-bin/handlefile.tcl?action=del&file=/usr/datadisk/flashdrive/history.hst"},
        {4, "/cgi-bin/handlefile.tcl?action=del&file=/usr/datadisk/flashdrive/history.hst"},
    };
    // Each central type has its own delete script; types 3 and 4 use the same one. FileAction
    // sends a HEAD and then a GET to the same URL, and ClearLog leaves only this case's two
    // requests in the log.
    for (const auto& c : cases) {
        WriteCentral("01.03.2024 10:00:00;A;1;\n");
        server.ClearLog();
        CentralTypeCBClick(ws, c.Type);
        EXPECT_TRUE(link.Refresher().FileAction("DEL", ws.NativePathCentEd)) << c.Type;
        EXPECT_EQ(Requests(), (std::vector<std::string>{Head(c.Path), Get(c.Path)}));
        EXPECT_FALSE(server.CentralFileExists()) << c.Type;
    }
    EXPECT_TRUE(display.MsgPn.empty());
}

TEST_F(Transfer, FailedFileActionShowsTheFileAsSent) {
    // Nothing to delete: the script answers 404.
    EXPECT_FALSE(link.Refresher().FileAction("del", "/media/usb0/history.hst"));
    CentralTypeCBClick(ws, 3);
    EXPECT_FALSE(link.Refresher().FileAction("del", "/usr/datadisk/flashdrive/history.hst"));
    // The message repeats the file just as it went into the request: only the file name for the
    // type 0 script, the full native path for type 3.
    EXPECT_EQ(display.MsgPn,
              (std::vector<std::string>{
                  "Error file access on central del file history.hst",
                  "Error file access on central del file /usr/datadisk/flashdrive/history.hst"}));
    EXPECT_TRUE(prompter.Messages.empty());
}

TEST_F(Transfer, ScriptsRefusePathsLeavingTheirFolder) {
    WriteCentral("01.03.2024 10:00:00;A;1;\n");
    WriteFile(pc.File("secret"), "keep\n");
    CentralTypeCBClick(ws, 3);
    // The path climbs out of the script's folder and into the test's own folder; the script must
    // refuse it, so the file named secret survives.
    const std::string outside = "/usr/datadisk/flashdrive/../../" + pc.File("secret");
    EXPECT_FALSE(link.Refresher().FileAction("del", outside));
    CentralTypeCBClick(ws, 0);
    EXPECT_FALSE(link.Refresher().FileAction("del", "/media/usb0/../history.hst"));
    EXPECT_TRUE(std::filesystem::exists(pc.File("secret")));
    EXPECT_TRUE(server.CentralFileExists());
}

TEST_F(Transfer, BlanksInTheNativePathAreEncodedByTheClient) {
    WriteFile(server.Root() + "/my history.hst", "x\n");
    EXPECT_TRUE(link.Refresher().FileAction("del", "/media/usb0/my history.hst"));
    // The blank goes out as %20, and the file that has a blank in its name is deleted, so the
    // script decoded the request back to that name.
    EXPECT_EQ(Requests().back(),
              "GET /addons/merovantix/files/workfiles.cgi?datapath=/media/usb0/&action=del&file="
              "my%20history.hst");
    EXPECT_FALSE(std::filesystem::exists(server.Root() + "/my history.hst"));
}

}  // namespace
}  // namespace chartlog::test
